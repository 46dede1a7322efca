#pragma once
// The composite font of an installed face: a Type 0 dictionary whose codes
// are two-byte glyph ids used directly as CIDs (Identity-H, or Identity-V
// for a vertical face), with one CID-keyed descendant. It owns the
// descendant, the /W widths (in the base's widths slot) and the ToUnicode
// map, all made by Prepare, whose numbers are taken in that order: widths,
// descendant, ToUnicode, then the descendant's own objects. Unless the
// export linearizes, the owned objects follow the dictionary at once:
// descendant with its objects first, ToUnicode last.
//
// Which glyphs the widths, the CID set, the ToUnicode map and a program
// list is decided anew by each of them when written, from the written
// glyph set; the subset decision is final by then, since the dictionary,
// which takes it, is written first.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "fonts/WPDFFont.h"

namespace pympdf {

class PDFType0ToUnicodeMap;
class WPDFCIDFont;

class WPDFType0Font : public WPDFFont {
 public:
  WPDFType0Font(WPDFFileContext* document, uint32_t objectNumber, uint32_t generation,
                std::u16string_view resourceName, std::u16string_view baseFontName,
                int32_t faceFormat);
  ~WPDFType0Font() override;

  // A face turned into a generated CFF program is never set vertically;
  // otherwise a face whose name begins with "@" is.
  bool IsVertical() const override;
  // The widths, descendant and ToUnicode map; false when the face cannot
  // be written (no metrics, a face format other than 1 or 2).
  bool Prepare() override;
  bool WriteBody(WPDFFile* file) override;
  // The dictionary's end, then the descendant and the ToUnicode map,
  // unless linearizing.
  bool EndObject(WPDFFile* file) override;

  // The used glyphs of a subset that uses some, else every glyph of the
  // face, ascending; their ids are the CIDs.
  const std::set<uint32_t>& WrittenGlyphs() const;

  const std::u16string& BaseFontName() const { return baseFontName_; }
  // The subset tag and the name, as /BaseFont and /FontName give it.
  std::u16string TaggedName() const { return subsetTag + baseFontName_; }
  const std::u16string& EncodingName() const { return encodingName_; }
  WPDFCIDFont* Descendant() const { return descendant_.get(); }
  PDFType0ToUnicodeMap* ToUnicode() const { return toUnicode_.get(); }

 private:
  // Whether the face's own program is CFF outlines.
  bool HasCffTable();

  std::u16string baseFontName_;
  std::u16string encodingName_;
  std::unique_ptr<WPDFCIDFont> descendant_;
  std::unique_ptr<PDFType0ToUnicodeMap> toUnicode_;
};

}  // namespace pympdf
