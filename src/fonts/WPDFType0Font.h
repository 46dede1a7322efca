#pragma once
// The composite font of an installed face: a Type 0 dictionary whose codes
// are two-byte glyph ids used as CIDs (Identity-H, or Identity-V for a
// vertical face), with a CID-keyed descendant.
//
// Stand-in until text showing arrives: the descendant is a bare
// CIDFontType2 with a minimal descriptor, and there are no widths, no
// ToUnicode map and no font program. The text work replaces this class
// with the full composite font; what it decides already (the CFF
// conversion flag, vertical writing, the encoding) stays.

#include <memory>
#include <string>
#include <string_view>

#include "fonts/WPDFFont.h"

namespace pympdf {

class WPDFType0Font : public WPDFFont {
 public:
  WPDFType0Font(WPDFFileContext* document, uint32_t objectNumber, uint32_t generation,
                std::u16string_view resourceName, std::u16string_view baseFontName,
                int32_t faceFormat);
  ~WPDFType0Font() override;

  // A face turned into a generated CFF program is never set vertically;
  // otherwise a face whose name begins with "@" is.
  bool IsVertical() const override;
  bool Prepare() override;
  bool WriteBody(WPDFFile* file) override;
  // The dictionary's end, then the descendant, unless linearizing.
  bool EndObject(WPDFFile* file) override;

  const std::u16string& BaseFontName() const { return baseFontName_; }
  const std::u16string& EncodingName() const { return encodingName_; }

 private:
  bool WriteDescendant(WPDFFile* file);
  bool WriteDescriptor(WPDFFile* file);

  std::u16string baseFontName_;
  std::u16string encodingName_;
  std::unique_ptr<WPDFObject> descendant_;
  std::unique_ptr<WPDFObject> descriptor_;
};

}  // namespace pympdf
