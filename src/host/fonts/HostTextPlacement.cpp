// The font queries a host program makes to set its text.

#include <cstdint>
#include <mutex>

#include "host/fonts/FontServices.h"
#include "host/fonts/FontStyle.h"
#include "host/fonts/GlyphOutline.h"
#include "host/fonts/WugFace.h"
#include "pympdf/HostFonts.h"

namespace pympdf {

int32_t PymFindFace(std::u16string_view family) {
  WUGFACE face;
  int32_t notFound = 1;
  // Character set, technology and style are ignored by this lookup, so any values would do.
  // notFound starts at 1 and is cleared only on a match.
  WugGetFaceFromFamily(family, 0, 0, FontStyle::kNormal, face, notFound);
  return notFound == 0 ? face.faceId : -1;
}

// Gives one position per UTF-16 unit, so positions ends as long as text; without an instance it is
// left empty.
bool PymPlaceText(int32_t face, uint32_t style, int32_t size, std::u16string_view text,
                  tagPOINT origin, std::vector<tagPOINT>& positions) {
  positions.clear();
  // Held for the whole run because the instance is read directly below. CreateInstance and
  // ReleaseInstance take the same lock again, so it has to be recursive.
  const std::lock_guard lock(host::FontServices::Lock());
  PymFntEngine& engine = *PYMFNTGetFontEngine();
  const FontHandle instance = engine.CreateInstance(nullptr, face, style & FontStyle::kMask);
  if (instance == nullptr) return false;
  int64_t pen = origin.x;
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    const bool pair = c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
                      text[i + 1] <= 0xDFFF;
    // For example, D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
    if (pair) c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
    const tagPOINT at{static_cast<int32_t>(pen), origin.y};
    positions.push_back(at);
    if (pair) positions.push_back(at), ++i;
    // One full em, kept for vertical instances and for glyphs whose outline cannot be loaded.
    int32_t advance = 1000;
    WugGlyphOutline outline;
    if (!instance->vertical &&
        WugGetGlyphOutlineData(
            instance, CGlbChar::Glyph(static_cast<uint16_t>(instance->GlyphOf(c))), outline))
      advance = outline.AdvanceWidth();
    // The product is 64-bit so large sizes don't overflow. The division truncates per character:
    // advance 556 at size 12 moves the pen by 6.
    pen += static_cast<int64_t>(advance) * size / 1000;
  }
  engine.ReleaseInstance(instance);
  return true;
}

}  // namespace pympdf
