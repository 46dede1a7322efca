/*
 * Lists the installed scalable fonts as numbered faces, opens them as shared instances, and gives
 * those instances their scaling, glyph lookup and vertical shaping. Start creates the single
 * service object, and the registry is filled from fontconfig when a face or family is first asked
 * for. Acquire picks the file nearest to a style and finds or opens its instance; each successful
 * Acquire needs one Release. Unreferenced instances stay cached up to a limit. Stop closes the
 * faces, also those of instances still held, which then have a null face.
 */
#include "host/fonts/FontServices.h"

#include <fontconfig/fontconfig.h>
#include <hb-ft.h>
#include <hb-ot.h>
#include <hb.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>

#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_TABLES_H

#include "host/fonts/FontCharSet.h"
#include "host/fonts/FontStyle.h"
#include "host/text/ZuvString.h"

namespace pympdf {

namespace {

// Counts the attempts to open a face file, failed ones included; an instance found in the cache
// adds nothing.
std::atomic<uint64_t> fileOpens{0};

}  // namespace

namespace host {

uint64_t FontFileOpenCountForTesting() { return fileOpens.load(); }

namespace {

// Holds null before Start and again after Stop.
std::unique_ptr<FontServices>& CurrentServices() {
  static std::unique_ptr<FontServices> services;
  return services;
}

// Folds ASCII letters only; other letters must match exactly. Registry keys and lookups both go
// through here, so a change affects the two alike.
std::u16string Folded(std::u16string_view name) {
  std::u16string folded(name);
  for (char16_t& c : folded)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  return folded;
}

// The first four bytes of a TrueType, OpenType or collection file.
bool HasSfntMagic(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  unsigned char magic[4] = {};
  const bool read = std::fread(magic, 1, 4, file) == 4;
  std::fclose(file);
  if (!read) return false;
  // The bytes are joined most significant first, so the comparison does not depend on the
  // machine's byte order.
  const uint32_t tag = (uint32_t{magic[0]} << 24) | (uint32_t{magic[1]} << 16) |
                       (uint32_t{magic[2]} << 8) | magic[3];
  return tag == 0x00010000 || tag == 0x4F54544F || tag == 0x74727565 || tag == 0x74746366;
}

// The Windows language ids the face's family names are given in.
std::vector<uint16_t> NameLanguages(FT_Face face) {
  std::vector<uint16_t> languages;
  const FT_UInt count = FT_Get_Sfnt_Name_Count(face);
  for (FT_UInt i = 0; i < count; ++i) {
    // Only records of the Windows platform (3) count, because FontCharSet compares Windows
    // language ids. A language may be listed twice, which does no harm to a search.
    FT_SfntName name;
    if (FT_Get_Sfnt_Name(face, i, &name) == 0 && name.platform_id == 3 &&
        (name.name_id == 1 || name.name_id == 16))
      languages.push_back(name.language_id);
  }
  return languages;
}

// One usable font file on its way into the registry. key is the family name as spelled, which
// BuildRegistry folds; otherNames become aliases of that face.
struct ListedFile {
  std::u16string key;
  std::vector<std::u16string> otherNames;
  StyleFile file;
};

// A family name of a fontconfig pattern, with its language.
struct FamilyName {
  std::u16string name;
  bool english = false;
};

std::vector<FamilyName> FamiliesOf(FcPattern* pattern) {
  std::vector<FamilyName> names;
  FcChar8* value = nullptr;
  for (int i = 0; FcPatternGetString(pattern, FC_FAMILY, i, &value) == FcResultMatch; ++i) {
    // Names and languages are parallel lists in the pattern, so the same i pairs them. A name
    // without a language counts as not English.
    FamilyName name{ZuvPlatform::FromUtf8(reinterpret_cast<const char*>(value)), false};
    FcChar8* lang = nullptr;
    if (FcPatternGetString(pattern, FC_FAMILYLANG, i, &lang) == FcResultMatch)
      name.english = std::strncmp(reinterpret_cast<const char*>(lang), "en", 2) == 0;
    if (!name.name.empty()) names.push_back(std::move(name));
  }
  return names;
}

// Gives none for a pattern the registry cannot use: no scalable outlines, no path, a format other
// than the two handled here, or no family name.
std::optional<ListedFile> ListedFileOf(FcPattern* pattern) {
  FcBool outline = FcFalse, scalable = FcFalse;
  if (FcPatternGetBool(pattern, FC_OUTLINE, 0, &outline) != FcResultMatch || !outline)
    return std::nullopt;
  if (FcPatternGetBool(pattern, FC_SCALABLE, 0, &scalable) != FcResultMatch || !scalable)
    return std::nullopt;
  FcChar8* path = nullptr;
  int index = 0;
  if (FcPatternGetString(pattern, FC_FILE, 0, &path) != FcResultMatch) return std::nullopt;
  // The low 16 bits are the face's place in the file and the bits above them a named instance: 2
  // is the third face of a collection and is kept, 0x10000 is an instance of face 0 and is
  // dropped.
  if (FcPatternGetInteger(pattern, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
  // Named instances of a variable font are not faces of their own.
  if (index < 0 || (index >> 16) != 0) return std::nullopt;
  ListedFile listed;
  listed.file.path = reinterpret_cast<const char*>(path);
  listed.file.index = index;
  FcChar8* format = nullptr;
  if (FcPatternGetString(pattern, FC_FONTFORMAT, 0, &format) != FcResultMatch) return std::nullopt;
  const std::string formatName = reinterpret_cast<const char*>(format);
  // "CFF" may also be reported for a bare CFF program without a table directory, so the file's
  // first bytes decide whether it counts as format 2.
  if (formatName == "Type 1") {
    listed.file.format = 1;
  } else if ((formatName == "TrueType" || formatName == "CFF") && HasSfntMagic(listed.file.path)) {
    listed.file.format = 2;
  } else {
    return std::nullopt;
  }
  int weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN, width = FC_WIDTH_NORMAL;
  if (FcPatternGetInteger(pattern, FC_WEIGHT, 0, &weight) != FcResultMatch)
    weight = FC_WEIGHT_REGULAR;
  if (FcPatternGetInteger(pattern, FC_SLANT, 0, &slant) != FcResultMatch) slant = FC_SLANT_ROMAN;
  if (FcPatternGetInteger(pattern, FC_WIDTH, 0, &width) != FcResultMatch) width = FC_WIDTH_NORMAL;
  // fontconfig has a weight scale of its own, where regular is 80; the conversion makes that 400,
  // the scale BestFile compares in.
  listed.file.weight = std::clamp(FcWeightToOpenType(weight), 100, 900);
  // Oblique counts as italic too.
  listed.file.italic = slant != FC_SLANT_ROMAN;
  listed.file.width = width;

  const std::vector<FamilyName> families = FamiliesOf(pattern);
  if (families.empty()) return std::nullopt;
  // The first English name is the typographic family; a file of another
  // width (a condensed style) is a face of its own under its own family
  // name, the last English one.
  size_t key = 0;
  // Without an English name key stays 0, the first name of the file.
  for (size_t i = 0; i < families.size(); ++i)
    if (families[i].english) {
      key = i;
      break;
    }
  // The search runs backwards and stops above key, so a single English name is kept. With "Foo"
  // and "Foo Condensed", both English, key moves from 0 to 1.
  if (width != FC_WIDTH_NORMAL)
    for (size_t i = families.size(); i-- > key + 1;)
      if (families[i].english) {
        key = i;
        break;
      }
  listed.key = families[key].name;
  for (size_t i = 0; i < families.size(); ++i)
    if (i != key) listed.otherNames.push_back(families[i].name);
  return listed;
}

}  // namespace

// Recursive, so that a holder may call another function that takes it. The methods of FontServices
// do not lock; callers such as the character placement take the lock before they touch an
// instance.
std::recursive_mutex& FontServices::Lock() {
  static std::recursive_mutex mutex;
  return mutex;
}

FontServices* FontServices::Current() { return CurrentServices().get(); }

// The object is installed only when both libraries are up. On failure the local pointer destroys
// it, and the destructor skips whatever is still null.
bool FontServices::Start() {
  std::unique_ptr<FontServices>& current = CurrentServices();
  if (current) return true;
  std::unique_ptr<FontServices> services(new FontServices());
  if (FT_Init_FreeType(&services->library_) != 0) {
    services->library_ = nullptr;
    return false;
  }
  services->config_ = FcInitLoadConfigAndFonts();
  if (services->config_ == nullptr) return false;
  current = std::move(services);
  return true;
}

void FontServices::Stop() { CurrentServices().reset(); }

// Instances go first, because their faces belong to the library that is closed last. A shaper has
// its own reference to the face, so both must be given up before the face really closes.
FontServices::~FontServices() {
  for (auto& [key, instance] : instances_) {
    if (instance->references > 0) {
      // Its holder frees it with its last release.
      if (instance->shaper != nullptr) hb_font_destroy(instance->shaper);
      instance->shaper = nullptr;
      if (instance->face != nullptr) FT_Done_Face(instance->face);
      // The null face is what the glyph and placement functions check, so a handle kept after Stop
      // yields no glyphs.
      instance->face = nullptr;
      instance->orphaned = true;
    } else {
      delete instance;
    }
  }
  instances_.clear();
  if (config_ != nullptr) FcConfigDestroy(config_);
  if (library_ != nullptr) FT_Done_FreeType(library_);
}

void FontServices::BuildRegistry() {
  if (registryBuilt_) return;
  // Set before the listing, so a failed one is not repeated and the registry stays empty.
  registryBuilt_ = true;
  // An empty pattern matches every font. The object set must name each property that ListedFileOf
  // reads, or it would look absent there.
  FcPattern* pattern = FcPatternCreate();
  FcObjectSet* objects =
      FcObjectSetBuild(FC_FAMILY, FC_FAMILYLANG, FC_FILE, FC_INDEX, FC_WEIGHT, FC_SLANT, FC_WIDTH,
                       FC_FONTFORMAT, FC_OUTLINE, FC_SCALABLE, nullptr);
  FcFontSet* set = FcFontList(config_, pattern, objects);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  if (set == nullptr) return;

  std::vector<ListedFile> listed;
  for (int i = 0; i < set->nfont; ++i)
    if (std::optional<ListedFile> file = ListedFileOf(set->fonts[i])) listed.push_back(*file);
  FcFontSetDestroy(set);

  // Faces in name order and files in path order, so that ids do not depend
  // on the order fontconfig lists them in.
  std::map<std::u16string, FaceEntry> byKey;
  std::map<std::u16string, std::u16string> aliases;  // other own names, to their face
  for (ListedFile& file : listed) {
    // Families that differ only in ASCII case share one face, shown under the name of the first
    // file listed.
    FaceEntry& face = byKey[Folded(file.key)];
    if (face.name.empty()) face.name = file.key;
    face.files.push_back(file.file);
    for (const std::u16string& other : file.otherNames) aliases.emplace(Folded(other), file.key);
  }
  // The map runs in key order, which fixes the ids.
  for (auto& [key, face] : byKey) {
    std::sort(face.files.begin(), face.files.end(), [](const StyleFile& a, const StyleFile& b) {
      return std::tie(a.path, a.index) < std::tie(b.path, b.index);
    });
    // unique drops only neighbours, so it relies on the sort by the same two fields.
    face.files.erase(std::unique(face.files.begin(), face.files.end(),
                                 [](const StyleFile& a, const StyleFile& b) {
                                   return a.path == b.path && a.index == b.index;
                                 }),
                     face.files.end());
    // The id is the position the face is about to take in faces_, so it must be read before the
    // push.
    familyIndex_.emplace(key, static_cast<int32_t>(faces_.size()));
    faces_.push_back(std::move(face));
  }
  // Aliases come after all the faces' own keys, so a face's own name wins over another face's
  // alias.
  for (const auto& [alias, owner] : aliases)
    if (!familyIndex_.contains(alias)) familyIndex_.emplace(alias, familyIndex_.at(Folded(owner)));
}

// Resolves an id to its registry entry. Ids from kVerticalTwin on mean the vertical twin of the
// face below: kVerticalTwin + 5 is face 5 with vertical set to true. Null for an id out of range
// or a twin whose face has no vertical forms; vertical is then left untouched.
FaceEntry* FontServices::Face(int32_t faceId, bool* vertical) {
  BuildRegistry();
  const bool twin = faceId >= kVerticalTwin;
  const int32_t base = twin ? faceId - kVerticalTwin : faceId;
  if (base < 0 || static_cast<size_t>(base) >= faces_.size()) return nullptr;
  // HasVerticalForms comes back here through Acquire, but with the base id, so the recursion ends
  // after one level.
  if (twin && !HasVerticalForms(base)) return nullptr;
  if (vertical != nullptr) *vertical = twin;
  return &faces_[static_cast<size_t>(base)];
}

int32_t FontServices::FindFamily(std::u16string_view family) {
  BuildRegistry();
  const auto found = familyIndex_.find(Folded(family));
  return found == familyIndex_.end() ? -1 : found->second;
}

// Lets fontconfig choose the nearest installed font for a pattern and maps it back to a face id.
// The result may be quite another family than the one asked for, and is -1 when the chosen family
// is not in the registry.
int32_t FontServices::MatchFamily(const char* pattern) {
  FcPattern* asked = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
  if (asked == nullptr) return -1;
  // FcFontMatch expects a pattern that has been through the configuration's substitutions and then
  // the defaults, in this order.
  FcConfigSubstitute(config_, asked, FcMatchPattern);
  FcDefaultSubstitute(asked);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config_, asked, &result);
  FcPatternDestroy(asked);
  if (match == nullptr) return -1;
  int32_t face = -1;
  FcChar8* family = nullptr;
  // The match's first family is the one its file names first.
  if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch)
    face = FindFamily(ZuvPlatform::FromUtf8(reinterpret_cast<const char*>(family)));
  FcPatternDestroy(match);
  return face;
}

// The answer is cached in the entry: negative means not yet known, 0 no, 1 yes.
bool FontServices::HasVerticalForms(int32_t baseFaceId) {
  FaceEntry& face = faces_[static_cast<size_t>(baseFaceId)];
  if (face.hasVertical >= 0) return face.hasVertical != 0;
  // Entered as no before the face is opened, so one that cannot be opened is not tried again.
  face.hasVertical = 0;
  FontHandle instance = Acquire(baseFaceId, FontStyle::kNormal, 1000);
  if (instance == nullptr) return false;
  // Vertical metrics are enough; only an sfnt face without them is searched for a 'vert' feature.
  bool vertical = FT_HAS_VERTICAL(instance->face);
  if (!vertical && instance->format == 2) {
    hb_face_t* shapingFace = hb_ft_face_create_referenced(instance->face);
    unsigned int count = 0;
    // The first call, with a count of 0, only returns how many tags there are; the second fills
    // the vector.
    std::vector<hb_tag_t> tags(
        hb_ot_layout_table_get_feature_tags(shapingFace, HB_OT_TAG_GSUB, 0, &count, nullptr));
    count = static_cast<unsigned int>(tags.size());
    if (count > 0)
      hb_ot_layout_table_get_feature_tags(shapingFace, HB_OT_TAG_GSUB, 0, &count, tags.data());
    tags.resize(count);
    vertical = std::find(tags.begin(), tags.end(), HB_TAG('v', 'e', 'r', 't')) != tags.end();
    hb_face_destroy(shapingFace);
  }
  Release(instance);
  face.hasVertical = vertical ? 1 : 0;
  return vertical;
}

// Picks the file with the lowest cost. The tuple is compared from the left, so slant outweighs
// weight, weight outweighs width, and the format decides last. The caller must see to it that the
// face has a file, since 0 is returned even for an empty list.
size_t FontServices::BestFile(const FaceEntry& face, uint32_t style) {
  const int weight = FontStyle::Weight(style & FontStyle::kMask);
  const bool italic = FontStyle::IsItalic(style & FontStyle::kMask);
  size_t best = 0;
  auto cost = [&](const StyleFile& file) {
    // The factor 4 leaves room for the tie-break of 1. For 700 with files of 600 and 800 the costs
    // are 401 and 400, so 800 wins; for 400 with 300 and 500 they are 400 and 401, so 300 wins.
    int weightCost = std::abs(file.weight - weight) * 4;
    // Between two equally near weights: heavier above normal, lighter below.
    if (file.weight != weight && (file.weight > weight) != (weight > 400)) weightCost += 1;
    return std::make_tuple(file.italic != italic, weightCost, std::abs(file.width - 100),
                           file.format != 2);
  };
  // Only a strictly lower cost replaces the best, so equal files resolve to the first in path
  // order.
  for (size_t i = 1; i < face.files.size(); ++i)
    if (cost(face.files[i]) < cost(face.files[best])) best = i;
  return best;
}

// Reads a face's properties on first demand from its normal style. A vertical twin shares the
// entry of its base face, and an unknown id gets a constant empty record.
const FaceProperties& FontServices::Properties(int32_t faceId) {
  static const FaceProperties kNone;
  FaceEntry* face = Face(faceId);
  if (face == nullptr) return kNone;
  FaceProperties& properties = face->properties;
  if (properties.read) return properties;
  // Marked as read before the opening, so a face that fails keeps its defaults and is not opened
  // again for them.
  properties.read = true;
  const int32_t base = faceId >= kVerticalTwin ? faceId - kVerticalTwin : faceId;
  FontHandle instance = Acquire(base, FontStyle::kNormal, 1000);
  if (instance == nullptr) return properties;
  properties.readable = true;
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(instance->face, FT_SFNT_OS2));
  const bool unicode = instance->charMap == PymFntInstance::CharMap::kUnicode;
  // ulCodePageRange1 exists from table version 1 on. Without usable bits the character map
  // decides: ANSI with a Unicode map, symbol with another or none.
  if (os2 != nullptr && os2->version >= 1 && os2->version != 0xFFFF && os2->ulCodePageRange1 != 0)
    properties.charSet =
        FontCharSet::FromCodePageRange(os2->ulCodePageRange1, NameLanguages(instance->face));
  else properties.charSet = unicode ? FontCharSet::kAnsi : FontCharSet::kSymbol;
  // The symbolic class of sFamilyClass marks faces such as dingbats that map
  // Unicode characters to pictures of their own.
  const bool symbolClass =
      os2 != nullptr && os2->version != 0xFFFF && (os2->sFamilyClass >> 8) == 12;
  properties.symbolic = !unicode || properties.charSet == FontCharSet::kSymbol || symbolClass;
  if (const char* name = FT_Get_Postscript_Name(instance->face))
    properties.postScriptName = ZuvPlatform::FromUtf8(name).substr(0, kMaxNameLength);
  Release(instance);
  return properties;
}

// Returns a shared instance with one more reference, or null for an unknown face, a size below 1
// or a file that cannot be used. The caller owes a Release.
FontHandle FontServices::Acquire(int32_t faceId, uint32_t style, int32_t size) {
  bool vertical = false;
  FaceEntry* face = Face(faceId, &vertical);
  if (face == nullptr || face->files.empty() || size < 1) return nullptr;
  const size_t filePosition = BestFile(*face, style);
  // The key holds the chosen file and not the style, so two styles that resolve to the same file
  // share an instance. The id includes the twin offset, so vertical and ordinary instances stay
  // apart.
  const InstanceKey key{faceId, filePosition, size};
  if (auto found = instances_.find(key); found != instances_.end()) {
    // This also revives an idle instance; its old idleSince no longer matters, since TrimIdle
    // looks only at those without references.
    ++found->second->references;
    return found->second;
  }
  const StyleFile& file = face->files[filePosition];
  FT_Face ftFace = nullptr;
  ++fileOpens;
  if (FT_New_Face(library_, file.path.c_str(), file.index, &ftFace) != 0) return nullptr;
  // An em of 0 gives nothing to scale by, and a face that is not scalable has no size-independent
  // metrics.
  if (ftFace->units_per_EM == 0 || !FT_IS_SCALABLE(ftFace)) {
    FT_Done_Face(ftFace);
    return nullptr;
  }
  auto instance = std::make_unique<PymFntInstance>();
  instance->face = ftFace;
  instance->faceId = faceId;
  instance->vertical = vertical;
  instance->size = size;
  instance->format = file.format;
  instance->path = file.path;
  instance->index = file.index;
  // A Unicode map is preferred, then a symbol map, then the first that can be set. GlyphOf and the
  // properties depend on which it was.
  if (FT_Select_Charmap(ftFace, FT_ENCODING_UNICODE) == 0) {
    instance->charMap = PymFntInstance::CharMap::kUnicode;
  } else if (FT_Select_Charmap(ftFace, FT_ENCODING_MS_SYMBOL) == 0) {
    instance->charMap = PymFntInstance::CharMap::kSymbol;
  } else if (ftFace->num_charmaps > 0 && FT_Set_Charmap(ftFace, ftFace->charmaps[0]) == 0) {
    instance->charMap = PymFntInstance::CharMap::kOther;
  }
  instance->references = 1;
  // The map holds plain pointers, so from here on TrimIdle or the destructor has to delete the
  // instance.
  FontHandle handle = instance.release();
  instances_.emplace(key, handle);
  return handle;
}

// Null and an instance without references are ignored. The last release does not close the file
// but makes the instance idle, so that the next Acquire of the same key finds it open.
void FontServices::Release(FontHandle instance) {
  if (instance == nullptr || instance->references <= 0) return;
  if (--instance->references > 0) return;
  // The clock counts these moments, so a smaller value means idle for longer.
  instance->idleSince = ++clock_;
  TrimIdle();
}

// Deletes the longest idle instances beyond kIdleInstances; those with references are not touched.
void FontServices::TrimIdle() {
  std::vector<std::map<InstanceKey, FontHandle>::iterator> idle;
  for (auto it = instances_.begin(); it != instances_.end(); ++it)
    if (it->second->references == 0) idle.push_back(it);
  if (idle.size() <= kIdleInstances) return;
  std::sort(idle.begin(), idle.end(), [](const auto& a, const auto& b) {
    return a->second->idleSince < b->second->idleSince;
  });
  // With 10 idle and a limit of 8 the loop takes positions 0 and 1, the two oldest. Erasing from a
  // map leaves the other collected iterators valid.
  for (size_t i = 0; i + kIdleInstances < idle.size(); ++i) {
    delete idle[i]->second;
    instances_.erase(idle[i]);
  }
}

}  // namespace host

// Both pointers may be null: the shaper is made on demand, and the services clear the two when
// they stop.
PymFntInstance::~PymFntInstance() {
  if (shaper != nullptr) hb_font_destroy(shaper);
  if (face != nullptr) FT_Done_Face(face);
}

// Converts font units to the instance's size, rounding halves away from zero: 3 units in an em of
// 2000 at size 1000 are 1.5 and give 2. Without a face the em is taken as 1000.
int32_t PymFntInstance::Scale(double fontUnits) const {
  const double units = face != nullptr && face->units_per_EM != 0 ? face->units_per_EM : 1000;
  return static_cast<int32_t>(std::llround(fontUnits * size / units));
}

uint32_t PymFntInstance::GlyphOf(char32_t character) const {
  if (face == nullptr || charMap == CharMap::kNone) return 0;
  uint32_t glyph = FT_Get_Char_Index(face, character);
  // Symbol fonts often place their characters from 0xF000 on, so 0x41 is tried again as 0xF041.
  if (glyph == 0 && charMap == CharMap::kSymbol && character < 0x100)
    glyph = FT_Get_Char_Index(face, 0xF000 | character);
  return glyph;
}

// Shapes the text from top to bottom and returns the glyph ids, which may be more or fewer than
// the characters. The face must not be null; the callers check that first.
std::vector<uint32_t> PymFntInstance::ShapeVertically(std::u16string_view text,
                                                      std::string_view language) {
  // Made at the first use and kept for the life of the face, as later calls reuse it.
  if (shaper == nullptr) shaper = hb_ft_font_create_referenced(face);
  hb_buffer_t* buffer = hb_buffer_create();
  hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t*>(text.data()),
                      static_cast<int>(text.size()), 0, static_cast<int>(text.size()));
  hb_buffer_set_direction(buffer, HB_DIRECTION_TTB);
  hb_buffer_set_language(
      buffer, hb_language_from_string(language.data(), static_cast<int>(language.size())));
  // Fills in only what is still unset, here the script; the direction and language given above
  // stay.
  hb_buffer_guess_segment_properties(buffer);
  const hb_feature_t features[] = {
      {HB_TAG('v', 'e', 'r', 't'), 1, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
      {HB_TAG('v', 'r', 't', '2'), 1, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
  };
  hb_shape(shaper, buffer, features, 2);
  unsigned int count = 0;
  // After shaping, codepoint holds a glyph id and no longer a character. The array belongs to the
  // buffer, so the ids are copied before it is destroyed.
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
  std::vector<uint32_t> glyphs;
  glyphs.reserve(count);
  for (unsigned int i = 0; i < count; ++i) glyphs.push_back(infos[i].codepoint);
  hb_buffer_destroy(buffer);
  return glyphs;
}

}  // namespace pympdf
