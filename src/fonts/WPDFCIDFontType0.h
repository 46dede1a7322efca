#pragma once
// A CID font that carries a CFF program: one generated from the face's
// glyph outlines, or the face's own CFF outlines. Its descriptor refers to
// the program as /FontFile3.

#include <cstdint>
#include <string_view>

#include "fonts/WPDFCIDFont.h"

namespace pympdf {

class WPDFCIDFontType0 : public WPDFCIDFont {
 public:
  WPDFCIDFontType0(WPDFFileContext* document, uint32_t objectNumber, WPDFType0Font* parent);
};

}  // namespace pympdf
