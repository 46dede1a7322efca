#pragma once
// The font descriptor of a CID font. Where the PDF version demands it
// (PDF/A-1b, PDF/X-4) it owns the CID set, numbered right after it, which
// follows it at once even in a linearized export; it also owns the font
// program of an embedded font, which follows the CID set unless the export
// linearizes, and refers to it under its kind's key (/FontFile2 or
// /FontFile3).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "fonts/WPDFFontDescriptor.h"

namespace pympdf {

class WPDFCIDSet;
class WPDFStream;
class WPDFType0Font;

class WPDFCIDFontDescriptor : public WPDFFontDescriptor {
 public:
  WPDFCIDFontDescriptor(WPDFType0Font* font, WPDFFileContext* document, uint32_t objectNumber,
                        std::string_view classLabel, std::string_view fontFileKey);
  ~WPDFCIDFontDescriptor() override;

  // The entries of every descriptor, then /CIDSet and the program's key.
  bool WriteBody(WPDFFile* file) override;
  // The dictionary's end, the CID set, then the program unless linearizing.
  bool EndObject(WPDFFile* file) override;

  // The program stream, made for an embedded font; none until then.
  void SetFontFile(std::unique_ptr<WPDFStream> fontFile);
  WPDFStream* FontFile() const { return fontFile_.get(); }
  WPDFCIDSet* CIDSet() const { return cidSet_.get(); }

 private:
  std::string_view fontFileKey_;
  std::unique_ptr<WPDFCIDSet> cidSet_;
  std::unique_ptr<WPDFStream> fontFile_;
};

}  // namespace pympdf
