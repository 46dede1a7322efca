#include "host/fonts/IWUGFONT.h"
#include "pdf/document/WPDFXMPStream.h"

// The texts of a font packet come from the font manager's font object of
// the face and style: its PostScript name, copyright notice and maker.

namespace pympdf {

bool GetXMPFontTexts(uint32_t fontFace, uint32_t fontStyle, WPDFXMPFontTexts& texts) {
  const std::unique_ptr<IWUGFONT> font =
      WugCreateIWUGFONT(static_cast<int32_t>(fontFace), fontStyle);
  if (font == nullptr) return false;
  texts = {font->GetName(), font->GetCopyright(), font->GetOwner()};
  return true;
}

}  // namespace pympdf
