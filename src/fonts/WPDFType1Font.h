#pragma once
// A reference to one of the fourteen standard fonts for which no face is
// installed: a simple font dictionary that names the font by its
// PostScript name and leaves the program to the reader. It has no
// descriptor, widths or program, and is never embedded or subset. The
// text fonts read their codes as WinAnsi; Symbol and ZapfDingbats keep
// their own encodings.

#include <string>
#include <string_view>

#include "fonts/WPDFFont.h"

namespace pympdf {

class WPDFType1Font : public WPDFFont {
 public:
  WPDFType1Font(WPDFFileContext* document, uint32_t objectNumber, uint32_t generation,
                std::u16string_view resourceName, std::u16string_view baseFontName);

  // The base entries, then /BaseFont and, for the text fonts, /Encoding.
  bool WriteBody(WPDFFile* file) override;

  const std::u16string& BaseFontName() const { return baseFontName_; }

 private:
  std::u16string baseFontName_;
};

}  // namespace pympdf
