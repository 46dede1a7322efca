#pragma once
// Reads the sfnt structure of a TrueType program (a font file, or one
// member of a TrueType collection) and makes from it the program a
// CIDFontType2 embeds: either the whole program, checked, or a subset that
// keeps every table and every glyph id but empties the outlines of the
// glyphs the document does not show. Kept outlines, and everything after
// 'glyf', move down over the removed ones, so glyph ids stay valid as CIDs.
//
// The bytes come from whatever font file is installed, so nothing in them
// is trusted: every table must lie within the file, 'loca' must rise
// monotonically inside 'glyf', every component record must lie inside its
// glyph and name a glyph of the font, and component chains must end within
// a bounded depth without coming back to themselves. A program that breaks
// any of these is refused before a byte changes; the caller then embeds
// nothing.
//
// A plain font file is rewritten in place in the buffer it is given (the
// font informer's private copy, never the installed file). A collection
// member is first written out as a standalone sfnt of its own, the tables
// it shares with other members copied in, since a collection is no
// TrueType program. Whatever moved, the table checksums and
// head.checkSumAdjustment are computed afresh.

#include <cstdint>
#include <set>
#include <span>
#include <vector>

namespace pympdf {

class WPDFTrueTypeFontParser {
 public:
  // Why a program was refused, for the caller's report and for tests.
  enum class Fault : uint8_t {
    kNone,
    kNotTrueType,  // no sfnt or collection header, or no glyph outlines
    kNoMember,  // no collection member has the face's directory
    kTableOutsideFile,  // a directory or table runs past the bytes
    kMissingTable,  // no 'head', 'maxp', 'loca', 'glyf' or 'cmap'
    kNoUnicodeCmap,  // no (0, *), (3, 0) or (3, 1) character map
    kBadLoca,  // too short, falling, or past 'glyf'
    kOverlappingTables,  // a table shares bytes with one that is rewritten
    kBadOutline,  // an outline too short for its header
    kBadComponent,  // a component record past its glyph or naming no glyph
    kComponentCycle,  // a composite reaches itself, or nests too deep
  };

  // Components may nest this deep; real fonts use two or three levels.
  static constexpr int kMaxComponentDepth = 16;

  // file: the font or collection bytes, which the parser may rewrite.
  // faceDirectory: where the face's own table directory lies in them (0
  // for a font that is not a collection); the collection member is the
  // one whose header entry names that directory.
  WPDFTrueTypeFontParser(std::span<uint8_t> file, uint32_t faceDirectory);

  // Reduces the program to the outlines of glyphs (ids past the font's
  // glyphs ignored), glyph 0 and every component they use.
  bool Subset(const std::set<uint32_t>& glyphs);
  // Checks the whole program, and the components of glyphs.
  bool CheckProgram(const std::set<uint32_t>& glyphs);

  // The program to embed once Subset or CheckProgram succeeded: a part of
  // the buffer given, or the standalone copy of a collection member.
  std::span<const uint8_t> Program() const { return program_; }
  Fault LastFault() const { return fault_; }
  // The collection member chosen; 0 for a font that is not a collection.
  uint32_t MemberIndex() const { return memberIndex_; }

 private:
  struct Table {
    uint32_t offset = 0;
    uint32_t length = 0;
    size_t record = 0;  // position in the directory
  };
  struct Layout {
    Table head, maxp, loca, glyf, cmap;
    bool longLoca = false;
    uint32_t numGlyphs = 0;
    std::vector<uint32_t> offsets;  // the 'loca' entries, as offsets in 'glyf'
  };

  bool Fail(Fault fault);
  // The plain sfnt to work on: the file, or the member written out.
  bool SelectProgram();
  bool ReadLayout(Layout& layout);
  bool HasUnicodeCmap(const Table& cmap) const;
  // glyphs plus their components, marked in keep (one flag a glyph).
  bool CollectKept(const Layout& layout, const std::set<uint32_t>& glyphs,
                   std::vector<uint8_t>& keep);
  bool AddComponents(const Layout& layout, uint32_t glyph, int depth, std::vector<uint8_t>& state,
                     std::vector<uint8_t>& keep);
  bool WrittenTablesStandAlone(const Layout& layout) const;
  // The bytes of outline removed.
  uint32_t RemoveOutlines(const Layout& layout, const std::vector<uint8_t>& keep);
  void UpdateChecksums();

  std::span<uint8_t> file_;
  uint32_t faceDirectory_;
  std::vector<uint8_t> member_;  // a collection member, standalone
  std::span<uint8_t> program_;
  bool rebuilt_ = false;  // program_ is member_
  uint32_t memberIndex_ = 0;
  Fault fault_ = Fault::kNone;
};

}  // namespace pympdf
