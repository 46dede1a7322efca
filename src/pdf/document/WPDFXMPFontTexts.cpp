#include "host/fonts/IWUGFONT.h"
#include "pdf/document/WPDFXMPStream.h"

namespace pympdf {

bool GetXMPFontTexts(uint32_t fontFace, uint32_t fontStyle, WPDFXMPFontTexts& texts) {
  const std::unique_ptr<IWUGFONT> font =
      WugCreateIWUGFONT(static_cast<int32_t>(fontFace), fontStyle);
  if (!font) return false;
  texts.name = font->GetName();
  texts.copyright = font->GetCopyright();
  texts.owner = font->GetOwner();
  return true;
}

}  // namespace pympdf
