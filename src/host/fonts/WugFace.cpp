#include "host/fonts/WugFace.h"

#include <ft2build.h>

#include <algorithm>
#include FT_FREETYPE_H

#include "host/fonts/FontCharSet.h"
#include "host/fonts/FontServices.h"
#include "host/fonts/FontStyle.h"

namespace pympdf {

using host::FaceEntry;
using host::FontServices;

namespace {

bool FillFace(FontServices& services, int32_t faceId, WUGFACE& out) {
  bool vertical = false;
  const FaceEntry* face = services.Face(faceId, &vertical);
  if (face == nullptr || face->files.empty()) return false;
  const host::FaceProperties& properties = services.Properties(faceId);
  WUGFACE record;
  record.name = (vertical ? u"@" : u"") + face->name;
  record.name.resize(std::min(record.name.size(), FontServices::kMaxNameLength));
  record.faceId = faceId;
  record.format = face->files[FontServices::BestFile(*face, FontStyle::kNormal)].format;
  record.faceFlag = vertical ? 1 : 0;
  record.flags = properties.symbolic ? 0 : kWugFaceText;
  out = std::move(record);
  return true;
}

}  // namespace

int WugGetFace(int32_t face, WUGFACE& out) {
  std::lock_guard lock(FontServices::Lock());
  FontServices* services = FontServices::Current();
  return services != nullptr && FillFace(*services, face, out) ? 1 : 0;
}

int WugGetFaceFromFamily(std::u16string_view family, uint8_t, int32_t, uint32_t, WUGFACE& out,
                         int32_t& notFound) {
  notFound = 1;
  std::lock_guard lock(FontServices::Lock());
  FontServices* services = FontServices::Current();
  if (services == nullptr) return 0;
  const bool vertical = family.starts_with(u"@");
  int32_t face = services->FindFamily(vertical ? family.substr(1) : family);
  if (face < 0) return 0;
  if (vertical) face += FontServices::kVerticalTwin;
  if (!FillFace(*services, face, out)) return 0;
  notFound = 0;
  return 1;
}

int WugValidateFontStyle(int32_t face, uint32_t& style) {
  std::lock_guard lock(FontServices::Lock());
  FontServices* services = FontServices::Current();
  const FaceEntry* entry = services != nullptr ? services->Face(face) : nullptr;
  if (entry == nullptr || entry->files.empty()) return 0;
  const host::StyleFile& file = entry->files[FontServices::BestFile(*entry, style)];
  style = FontStyle::FromWeight(file.weight, file.italic);
  return 1;
}

int WugIsFontEmbeddingAllowed(int32_t face, uint32_t style, int32_t& allowed) {
  std::lock_guard lock(FontServices::Lock());
  FontServices* services = FontServices::Current();
  if (services == nullptr) return 0;
  FontHandle instance = services->Acquire(face, style, 1000);
  if (instance == nullptr) return 0;
  const FT_UShort fsType = FT_Get_FSType_Flags(instance->face);
  services->Release(instance);
  const bool restricted =
      (fsType & FT_FSTYPE_RESTRICTED_LICENSE_EMBEDDING) != 0 &&
      (fsType & (FT_FSTYPE_PREVIEW_AND_PRINT_EMBEDDING | FT_FSTYPE_EDITABLE_EMBEDDING)) == 0;
  const bool bitmapOnly = (fsType & FT_FSTYPE_BITMAP_EMBEDDING_ONLY) != 0;
  allowed = restricted || bitmapOnly ? 0 : 1;
  return 1;
}

int WugGetCodePage(int32_t face, uint32_t& codePage) {
  uint8_t charSet = 0;
  if (WugGetCharSet(face, charSet) == 0) return 0;
  const uint32_t page = FontCharSet::CodePageOf(charSet);
  if (page == 0) return 0;
  codePage = page;
  return 1;
}

int WugIsVerticalFont(int32_t face) {
  std::lock_guard lock(FontServices::Lock());
  FontServices* services = FontServices::Current();
  bool vertical = false;
  return services != nullptr && services->Face(face, &vertical) != nullptr && vertical ? 1 : 0;
}

int WugGetCharSet(int32_t face, uint8_t& charSet) {
  std::lock_guard lock(FontServices::Lock());
  FontServices* services = FontServices::Current();
  if (services == nullptr) return 0;
  const host::FaceProperties& properties = services->Properties(face);
  if (!properties.readable) return 0;
  charSet = properties.charSet;
  return 1;
}

int WugGetPostScriptFaceName(int32_t face, std::u16string& name) {
  std::lock_guard lock(FontServices::Lock());
  FontServices* services = FontServices::Current();
  if (services == nullptr) return 0;
  const host::FaceProperties& properties = services->Properties(face);
  if (properties.postScriptName.empty()) return 0;
  name = properties.postScriptName;
  return 1;
}

}  // namespace pympdf
