/*
 * Hands the base class the four names that mark a CID font as the CFF kind, and leaves all
 * preparing and writing to that base.
 */
#include "fonts/WPDFCIDFontType0.h"

namespace pympdf {

WPDFCIDFontType0::WPDFCIDFontType0(WPDFFileContext* document, uint32_t objectNumber,
                                   WPDFType0Font* parent)
    : WPDFCIDFont(
          document, objectNumber,
          {"WPDFCIDFontType0", u"/CIDFontType0", "WPDFCIDFontType0Descriptor", "/FontFile3"},
          parent) {}

}  // namespace pympdf
