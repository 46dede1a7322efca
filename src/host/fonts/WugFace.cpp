/*
 * Answers questions about installed faces by asking the running font services. Each query takes
 * the services' lock, fetches the current services and fails if there are none, then copies what
 * it needs into the caller's variable before the lock goes. Facts about a face come from its
 * cached properties or its file list; only the embedding check opens an instance. The default
 * fonts are chosen by a fontconfig pattern, which for Far East text depends on the locale
 * variables.
 */
#include "host/fonts/WugFace.h"

#include <ft2build.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include FT_FREETYPE_H

#include "host/fonts/FontCharSet.h"
#include "host/fonts/FontServices.h"
#include "host/fonts/FontStyle.h"

namespace pympdf {

using host::FaceEntry;
using host::FontServices;

namespace {

// The caller must hold the services' lock, since face and properties refer to data the services
// own.
bool FillFace(FontServices& services, int32_t faceId, WUGFACE& out) {
  bool vertical = false;
  const FaceEntry* face = services.Face(faceId, &vertical);
  if (face == nullptr || face->files.empty()) return false;
  const host::FaceProperties& properties = services.Properties(faceId);
  WUGFACE record;
  record.name = (vertical ? u"@" : u"") + face->name;
  // Cut after the "@" is added, so the mark counts towards the limit and a twin keeps one
  // character less of its family name.
  record.name.resize(std::min(record.name.size(), FontServices::kMaxNameLength));
  record.faceId = faceId;
  // The format is that of the file nearest the normal style, even if the family's other files
  // differ.
  record.format = face->files[FontServices::BestFile(*face, FontStyle::kNormal)].format;
  record.faceFlag = vertical ? 1 : 0;
  record.flags = properties.symbolic ? 0 : kWugFaceText;
  // Assigned last, so a failed call leaves the caller's record as it was.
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
  // Set before anything can fail, so each early return already reports the face as not found.
  notFound = 1;
  std::lock_guard lock(FontServices::Lock());
  FontServices* services = FontServices::Current();
  if (services == nullptr) return 0;
  const bool vertical = family.starts_with(u"@");
  // The services know families by their plain name, so the "@" is taken off for the search and
  // remembered in vertical.
  int32_t face = services->FindFamily(vertical ? family.substr(1) : family);
  if (face < 0) return 0;
  // A twin's id is its face's id plus a fixed step. FillFace then looks that id up and fails if
  // there is no such face.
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
  // BestFile gives an index into files, which is why an empty list is turned away first.
  const host::StyleFile& file = entry->files[FontServices::BestFile(*entry, style)];
  // Reports the style of the file itself, not the one asked for: asking for bold from a family
  // with only a regular file gives back regular.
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
  // The flags are already copied, so the instance can go before they are examined.
  services->Release(instance);
  // The least restrictive bit wins: 0x0002 alone refuses, while 0x0006 also grants
  // preview-and-print and so allows.
  const bool restricted =
      (fsType & FT_FSTYPE_RESTRICTED_LICENSE_EMBEDDING) != 0 &&
      (fsType & (FT_FSTYPE_PREVIEW_AND_PRINT_EMBEDDING | FT_FSTYPE_EDITABLE_EMBEDDING)) == 0;
  // Tested apart from the licence bits, so 0x0208 refuses although it grants editable embedding.
  const bool bitmapOnly = (fsType & FT_FSTYPE_BITMAP_EMBEDDING_ONLY) != 0;
  allowed = restricted || bitmapOnly ? 0 : 1;
  return 1;
}

// Takes no lock itself because WugGetCharSet does. codePage is written only on success.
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
  // Properties answers with a record even for a face it could not read, so this flag decides
  // whether charSet means anything.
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

namespace {

// "ja", "zh" or "ko" for a Far East locale; empty for any other.
std::string FarEastLanguage() {
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    // An empty variable counts as unset and the next one is tried.
    if (value == nullptr || *value == '\0') continue;
    const std::string_view locale(value);
    // The character after the language must end it: "ko_KR" matches, but "kok_IN" does not.
    for (const char* language : {"ja", "zh", "ko"})
      if (locale.starts_with(language) &&
          (locale.size() == 2 || locale[2] == '_' || locale[2] == '.' || locale[2] == '@'))
        return language;
    // The first variable that is set decides, so LC_ALL=en_US gives empty even when LANG is ja_JP.
    return {};
  }
  return {};
}

int32_t MatchDefault(const std::string& pattern) {
  std::lock_guard lock(FontServices::Lock());
  FontServices* services = FontServices::Current();
  return services != nullptr ? services->MatchFamily(pattern.c_str()) : -1;
}

}  // namespace

int32_t WugGetDefaultFontNum() { return MatchDefault("sans-serif"); }

int32_t WugGetDefaultFarEastFontNum() {
  const std::string language = FarEastLanguage();
  // A Korean locale asks for "sans-serif:lang=ko"; one outside the Far East asks for
  // "sans-serif:lang=ja".
  return MatchDefault("sans-serif:lang=" + (language.empty() ? std::string("ja") : language));
}

bool QivIsFarEastWindow() { return !FarEastLanguage().empty(); }

}  // namespace pympdf
