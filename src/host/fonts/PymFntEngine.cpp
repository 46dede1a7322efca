/*
 * Puts the font services' cache behind a stateless engine object. Creating and releasing an
 * instance pass through to the services under their lock, except that an instance which outlived
 * its services is counted down and freed here. Listing characters walks the FreeType character map
 * directly.
 */
#include "host/fonts/PymFntEngine.h"

#include "host/fonts/FontServices.h"

namespace pympdf {

using host::FontServices;

FontHandle PymFntEngine::CreateInstance(HDC, int32_t face, uint32_t style, int32_t size) {
  std::lock_guard lock(FontServices::Lock());
  FontServices* services = FontServices::Current();
  return services != nullptr ? services->Acquire(face, style, size) : nullptr;
}

void PymFntEngine::ReleaseInstance(FontHandle instance) {
  if (instance == nullptr) return;
  std::lock_guard lock(FontServices::Lock());
  // An orphaned instance no longer belongs to any services, so it must not be handed to ones
  // started later; the last reference deletes it.
  if (instance->orphaned) {
    if (--instance->references <= 0) delete instance;
    return;
  }
  if (FontServices* services = FontServices::Current()) services->Release(instance);
}

int32_t PymFntEngine::GetCharacters(FontHandle instance, std::vector<CGlbChar>& out) {
  out.clear();
  std::lock_guard lock(FontServices::Lock());
  // The face is tested separately because an instance can still be held after losing its file.
  if (instance == nullptr || instance->face == nullptr ||
      instance->charMap == PymFntInstance::CharMap::kNone)
    return 0;
  FT_UInt glyph = 0;
  // FreeType reports glyph 0 at the end of the map. Codes come in ascending order, so the first
  // one above 0xFFFF can end the loop, and the cast to 16 bits loses nothing.
  for (FT_ULong c = FT_Get_First_Char(instance->face, &glyph); glyph != 0 && c <= 0xFFFF;
       c = FT_Get_Next_Char(instance->face, c, &glyph))
    out.emplace_back(static_cast<uint16_t>(c));
  return static_cast<int32_t>(out.size());
}

PymFntEngine* PYMFNTGetFontEngine() {
  static PymFntEngine engine;
  return &engine;
}

}  // namespace pympdf
