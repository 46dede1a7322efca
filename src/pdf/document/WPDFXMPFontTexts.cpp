#include "pdf/document/WPDFXMPStream.h"

// Stand-in until the font layer exists: no font object can be made, so a
// font packet stays empty.

namespace pympdf {

bool GetXMPFontTexts(uint32_t, uint32_t, WPDFXMPFontTexts&) { return false; }

}  // namespace pympdf
