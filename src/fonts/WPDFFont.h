#pragma once
// Base of every font dictionary the export writes (/Type /Font). A font is
// made by Create only, for the resource that names it: a composite font
// for an installed face, or a bare reference to a standard font when there
// is no face. It keeps what all kinds share: the face and style, the code
// page, the face's glyphs and those the document shows, their widths at
// 1000 units per em, and whether the program is embedded and subset. The
// subset decision is final when the dictionary is written: a font whose
// used glyphs are too large a share of its face is embedded whole.
//
// The glyph services measure and record glyphs for the text and the
// font's writers. Each opens a font-engine instance around its own use;
// no instance stays open between calls.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "host/fonts/CGlbChar.h"
#include "host/fonts/PymFntEngine.h"
#include "pdf/object/WPDFObject.h"

namespace pympdf {

class WPDFFont : public WPDFObject {
 public:
  // The font for a resource: a standard-font reference for face -1, else
  // the composite font of the face. None when the face cannot be used.
  static std::unique_ptr<WPDFFont> Create(std::u16string_view resourceName,
                                          std::u16string_view baseFontName, int32_t face,
                                          uint32_t style, WPDFFileContext* document,
                                          uint32_t objectNumber, uint32_t generation);

  ~WPDFFont() override;

  // /Type, /Subtype, /Name and the private entries of the face; the kinds
  // add theirs after these. Takes the subset decision.
  bool WriteBody(WPDFFile* file) override;
  bool BeginObject(WPDFFile* file) override { return BeginDictionaryObject(file); }
  bool EndObject(WPDFFile* file) override { return EndDictionaryObject(file); }
  virtual bool IsVertical() const { return false; }
  // What the face must answer before the font can be written; false
  // discards the font.
  virtual bool Prepare();

  // Six capital letters and "+", from the process's generator.
  static std::u16string MakeSubsetTag();
  // A subset is kept while the used glyphs are less than percent of all;
  // a face without glyphs is never subset.
  static bool KeepsSubset(size_t usedCount, size_t allCount, int32_t percent);

  // Glyph services. OpenFontHandle makes an engine instance of the face at
  // the size, releasing a handle still held first; none when the engine
  // refuses. Its caller releases it after use.
  FontHandle OpenFontHandle(int32_t size);
  void ReleaseFontHandle();
  // Advance width at 1000 units per em; every glyph of a vertical font is
  // 880. A code that is not a glyph index is glyph 0.
  int32_t GetGlyphWidth(CGlbChar glyph);
  bool IsSpaceGlyph(CGlbChar glyph);
  void UseGlyph(uint32_t glyphId);
  // The glyphs of a text, each recorded as used.
  void MapTextToGlyphs(std::u16string_view text, std::vector<CGlbChar>& glyphs);
  // The face's glyphs, once, into allGlyphs.
  void BuildGlyphSet(FontHandle handle);

  const std::u16string& Subtype() const { return subtype_; }
  const std::u16string& ResourceName() const { return resourceName_; }

  // The face's first and last characters, once its metrics were read.
  CGlbChar firstChar;
  CGlbChar lastChar;
  // Owned objects a kind makes in its preparation (its widths, a second
  // object); deleted with the font.
  std::unique_ptr<WPDFObject> widths;
  std::unique_ptr<WPDFObject> encoding;
  // The outlines become a generated CFF program; such a font is never set
  // vertically.
  bool cffConversion = false;
  // The face's PostScript name ("@" first for a vertical face), or the
  // standard name of a font without a face.
  std::u16string fontName;
  int32_t face = -1;  // -1: no face
  uint32_t codePage = 0;  // sets the language of every placement
  uint32_t style = 0;  // as the host gave it; masked for the engine
  CGlbChar defaultGlyph;  // the glyph of the face's default character
  int32_t metric = -1;  // whether the metrics could be read; -1 before
  bool hasBaseFontName = false;  // asked for by a standard name
  // The face's glyphs, extended by the glyphs used that it did not list.
  std::set<uint32_t> allGlyphs;
  std::map<uint32_t, int32_t> widthMap;  // glyph id -> width, as measured
  std::set<uint32_t> usedGlyphs;  // shown in the document
  std::map<uint32_t, int32_t> usedWidths;
  int32_t faceFormat = 0;  // 1 Type 1, 2 sfnt; 0 without a face
  bool symbolic = true;
  FontHandle fontHandle = nullptr;  // open between OpenFontHandle and its release
  bool embed = true;
  bool subset = false;  // final once the dictionary is written
  std::u16string subsetTag;  // "ABCDEF+" when subset
  uint8_t faceFlag = 0;  // kept from the face record; nothing depends on it
  bool widthMapBuilt = false;

 protected:
  WPDFFont(WPDFFileContext* document, uint32_t objectNumber, uint32_t generation,
           std::string_view classLabel, std::u16string_view subtype,
           std::u16string_view resourceName);

 private:
  // The advance of one glyph, measured on an instance of its own.
  int32_t MeasureGlyph(uint32_t glyphId) const;
  // The glyph ids a placement of the text gives, on an instance of its own.
  std::vector<uint16_t> PlaceText(std::u16string_view text) const;

  std::u16string subtype_;
  std::u16string resourceName_;
};

// A name for a face without a PostScript name: the face's name without
// blanks, with ",Bold", ",Italic" or ",BoldItalic" for the style.
std::u16string MakeFontName(int32_t face, uint32_t style);

}  // namespace pympdf
