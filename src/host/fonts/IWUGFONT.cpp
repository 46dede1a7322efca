/*
 * Takes an instance of the face from the font services, copies its name texts into a plain object
 * and gives the instance back. Sfnt files are read through their name table, other files through
 * the PostScript font info, and the family name fills in for a missing full name. The lock is held
 * from the lookup to the release.
 */
#include "host/fonts/IWUGFONT.h"

#include "host/fonts/FontServices.h"
#include "host/fonts/SfntNames.h"
#include "host/text/ZuvString.h"

#include FT_TYPE1_TABLES_H

namespace pympdf {

namespace {

class WugFont final : public IWUGFONT {
 public:
  const std::u16string& GetName() const override { return name; }
  const std::u16string& GetCopyright() const override { return copyright; }
  const std::u16string& GetOwner() const override { return owner; }
  const std::u16string& GetFullName() const override { return fullName; }

  std::u16string name;
  std::u16string copyright;
  std::u16string owner;
  std::u16string fullName;
};

constexpr uint16_t kCopyrightName = 0;
constexpr uint16_t kFullName = 4;
constexpr uint16_t kManufacturerName = 8;

}  // namespace

std::unique_ptr<IWUGFONT> WugCreateIWUGFONT(int32_t face, uint32_t style) {
  std::lock_guard lock(host::FontServices::Lock());
  host::FontServices* services = host::FontServices::Current();
  if (services == nullptr) return nullptr;
  FontHandle instance = services->Acquire(face, style, 1000);
  if (instance == nullptr) return nullptr;
  auto font = std::make_unique<WugFont>();
  FT_Face ftFace = instance->face;
  // FreeType owns the returned characters, so they are converted to a string of our own while the
  // instance is still held.
  if (const char* name = FT_Get_Postscript_Name(ftFace))
    font->name = ZuvPlatform::FromUtf8(name).substr(0, host::FontServices::kMaxNameLength);
  if (FT_IS_SFNT(ftFace)) {
    font->copyright = host::FaceName(ftFace, kCopyrightName);
    font->owner = host::FaceName(ftFace, kManufacturerName);
    // May come back empty, in which case the family name below takes its place.
    font->fullName = host::FaceName(ftFace, kFullName);
  } else if (PS_FontInfoRec info; FT_Get_PS_Font_Info(ftFace, &info) == 0) {
    // Either field may be null even when the call succeeds. This branch sets no owner, which stays
    // empty for such fonts.
    if (info.notice != nullptr) font->copyright = ZuvPlatform::FromUtf8(info.notice);
    if (info.full_name != nullptr) font->fullName = ZuvPlatform::FromUtf8(info.full_name);
  }
  if (font->fullName.empty() && ftFace->family_name != nullptr)
    font->fullName = ZuvPlatform::FromUtf8(ftFace->family_name);
  // Has to come after the last use of ftFace, since the services may close the face once it is
  // released.
  services->Release(instance);
  return font;
}

}  // namespace pympdf
