#pragma once
// A CID font that carries the face's TrueType program, whose glyph ids are
// the CIDs (/CIDToGIDMap /Identity). Its descriptor refers to the program
// as /FontFile2.

#include <cstdint>
#include <string_view>

#include "fonts/WPDFCIDFont.h"

namespace pympdf {

class WPDFCIDFontType2 : public WPDFCIDFont {
 public:
  WPDFCIDFontType2(WPDFFileContext* document, uint32_t objectNumber, WPDFType0Font* parent);

  // The entries of every CID font, then /CIDToGIDMap.
  bool WriteBody(WPDFFile* file) override;
};

}  // namespace pympdf
