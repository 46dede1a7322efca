#pragma once
// The font informer: what the font-program writers read of an instance's
// sfnt file. It holds a private copy of the whole font file (or of the whole
// collection file when the face is a collection member), made when it is
// created, which its holder may rewrite in place; the installed file is never
// written. The copy lives as long as the informer.

#include <cstdint>
#include <memory>
#include <span>

#include "host/fonts/PymFntEngine.h"

namespace pympdf::TalvoOpenType {

// A table tag, its four bytes read most significant first ('CFF ' is
// 0x43464620).
using Tag = uint32_t;
constexpr Tag MakeTag(char a, char b, char c, char d) {
  return (static_cast<Tag>(static_cast<uint8_t>(a)) << 24) |
         (static_cast<Tag>(static_cast<uint8_t>(b)) << 16) |
         (static_cast<Tag>(static_cast<uint8_t>(c)) << 8) | static_cast<uint8_t>(d);
}
inline constexpr Tag kTagCff = MakeTag('C', 'F', 'F', ' ');
inline constexpr Tag kTagCff2 = MakeTag('C', 'F', 'F', '2');
// Not a table: the whole font or collection file.
inline constexpr Tag kTagWholeFile = MakeTag('C', 'f', 'n', 't');

class IFontInformer {
 public:
  virtual ~IFontInformer() = default;
  // Whether the face's own table directory lists the table; "CFF " is also
  // answered yes for a face with CFF2 outlines, since both are CFF programs.
  virtual bool HasTable(Tag tag) const = 0;
  // maxp numGlyphs.
  virtual uint32_t GlyphCount() const = 0;
};

class IFontInformerOTF : public IFontInformer {
 public:
  // The file is a TrueType collection ('ttcf').
  virtual bool IsCollection() const = 0;
  // The face's member index in a collection (0 for a font that is not one).
  // Members of a collection may share tables, 'OS/2' included, so the index
  // (or the directory's position) is what tells them apart.
  virtual uint32_t CollectionIndex() const = 0;
  // The face's own table directory inside the copy (the one its collection
  // index names in a collection): the 12-byte header and the 16-byte records.
  virtual std::span<const uint8_t> FaceTableDirectory() const = 0;
  // The bytes of a table of the face's directory inside the copy, or for
  // kTagWholeFile the whole copy; empty when there is no such table (or it
  // does not lie within the file). Writable, for the holder's rewriting.
  virtual std::span<uint8_t> TableData(Tag tag) = 0;
};

// The informer of the instance's face: none without an instance, for a face
// that is not an sfnt face (format 1), or when the file cannot be read or
// its table directory is damaged.
std::unique_ptr<IFontInformerOTF> WugCreateFontInformer(FontHandle instance);

}  // namespace pympdf::TalvoOpenType

namespace pympdf {
using TalvoOpenType::WugCreateFontInformer;
}  // namespace pympdf
