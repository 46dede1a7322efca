// Loading and saving the options as named styles of the settings file.

#include <algorithm>
#include <cmath>
#include <limits>
#include <variant>

#include "host/config/PrivateProfile.h"
#include "host/files/SystemIOPath.h"
#include "host/text/FrameworkResources.h"
#include "settings/BuiltInStyles.h"
#include "settings/ExportRange.h"
#include "settings/PDFVersion.h"
#include "settings/WPDFSettings.h"

namespace pympdf {

namespace {

// Merges several lambdas into one callable by inheriting the call operator of each. std::visit
// then picks the overload that fits the alternative held, and a type without a matching overload
// fails to compile.
template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
// Lets Overloaded{...} deduce its bases from the lambdas, whose types can't be written out.
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// Resolutions are stored as whole numbers, truncated toward zero; values
// beyond the int range are clamped rather than overflowing.
int32_t TruncateToInt(double value) {
  // NaN compares false with both limits and would otherwise reach the cast, where converting it is
  // undefined.
  if (std::isnan(value)) return 0;
  // The limits are tested before the cast because converting a double outside the int range is
  // undefined. 3e9 gives 2147483647.
  if (value >= static_cast<double>(std::numeric_limits<int32_t>::max()))
    return std::numeric_limits<int32_t>::max();
  if (value <= static_cast<double>(std::numeric_limits<int32_t>::min()))
    return std::numeric_limits<int32_t>::min();
  // The fraction is dropped, not rounded: 299.9 becomes 299 and -1.5 becomes -1.
  return static_cast<int32_t>(value);
}

// A style name becomes part of a section header: anything that could end
// the header early, start another line or be trimmed away on reading would
// let the name write or hide other entries of the file; a "|" would split
// it in two in the list of style names.
bool IsStorableStyleKey(std::u16string_view key) {
  if (key.find_first_of(u"\r\n[]|") != std::u16string_view::npos) return false;
  const auto blank = [](char16_t c) { return c == u' ' || c == u'\t'; };
  // An empty key passes, and testing for it first keeps front() and back() off an empty view.
  // Blanks inside are fine: "My Style" is accepted, " Style" is refused.
  return key.empty() || (!blank(key.front()) && !blank(key.back()));
}

std::u16string SectionOf(std::u16string_view key) {
  return std::u16string(WPDFINIProfiler::kStylePrefix) + std::u16string(key);
}

}  // namespace

// Ties one key of a style section to the member that holds its value. The variant records the
// member's type, so StoredValue and LoadValue can convert without a switch over key names.
struct WPDFSettings::StyleKey {
  // Inverted negates a bool in both directions, Version maps the number on loading only, and
  // AlwaysOne marks a key without a field, which is written as 1 and not read.
  enum class Form { Plain, Inverted, Version, AlwaysOne };
  using Field = std::variant<std::monostate, int32_t WPDFSettings::*, bool WPDFSettings::*,
                             double WPDFSettings::*>;
  // A view, so it must refer to text that outlives the table; the entries use string literals.
  std::u16string_view key;
  Field field;
  Form form = Form::Plain;
};

// The keys of a style section, in the order they are written.
std::span<const WPDFSettings::StyleKey> WPDFSettings::StyleKeys() {
  using W = WPDFSettings;
  using Form = StyleKey::Form;
  // Saving and loading both walk this one table, so an entry added here takes part in both. Being
  // static, it outlives the span that is returned.
  static const StyleKey kKeys[] = {
      {u"PDFVersion", &W::pdfVersion_, Form::Version},
      {u"Portability", &W::portability_},
      {u"Quality", &W::quality_},
      {u"EmbedFonts", &W::embedFonts_},
      {u"TextAsText", &W::textAsCurves_, Form::Inverted},
      {u"ProtectedTextAsCurves", &W::protectedTextAsCurves_},
      {u"PDFColorValue", &W::pdfColorValue_},
      {u"GrayScaleValue", &W::grayScaleValue_},
      {u"MonoValue", &W::monoValue_},
      {u"PDFColor", &W::pdfColor_},
      {u"GrayScale", &W::grayScale_},
      {u"MonoChrome", &W::monoChrome_},
      {u"PreserveDocument", &W::preserveDocument_},
      {u"PreserveHalftone", &W::preserveHalftone_},
      {u"ConvertSpotColorTo", &W::convertSpotColorTo_},
      {u"MaintainOPI", &W::maintainOPI_},
      {u"ConvertTrueType", &W::convertTrueType_},
      {u"EmbedBase14", &W::embedBase14_},
      {u"SubsetFonts", &W::subsetFonts_},
      {u"SubsetPct", &W::subsetPct_},
      {u"KeepHyperlinks", &W::keepHyperlinks_},
      {u"Linearize", &W::linearize_},
      {u"Outlines", &W::outlines_},
      {u"StartDisplayType", &W::startDisplayType_},
      {u"Thumbnails", &W::thumbnails_},
      {u"OpenedBookmarkLevel", &W::openedBookmarkLevel_},
      {u"ObjectColors", &W::objectColors_},
      {u"EmbedColorProfile", &W::embedColorProfile_},
      {u"ProfileType", &W::profileType_},
      {u"FillsAsBitmaps", &W::fillsAsBitmaps_},
      {u"CompressBitmaps", &W::compressBitmaps_},
      {u"CompressText", &W::compressText_},
      {u"OPIVersion", &W::opiVersion_},
      {u"OutputEPSAs", &W::outputEPSAs_},
      {u"IncludeBleed", &W::includeBleed_},
      {u"Bleed", &W::bleed_},
      {u"CropMarks", &W::cropMarks_},
      {u"FileInformation", &W::fileInformation_},
      {u"RegistrationMarks", &W::registrationMarks_},
      {u"DensitometerScales", &W::densitometerScales_},
      {u"Invert", &W::invert_},
      {u"Mirror", &W::mirror_},
      {u"TextExportMode", std::monostate{}, Form::AlwaysOne},
      {u"CropImagesToVisible", &W::cropImagesToVisible_},
      {u"RoundtripOTFeatures", &W::roundtripOTFeatures_},
      {u"AlwaysOverprintBlack", &W::alwaysOverprintBlack_},
      {u"OverprintBlackLimit", &W::overprintBlackLimit_},
      {u"UseProofColorSettings", &W::useProofColorSettings_},
  };
  return kKeys;
}

// Bools become 0 or 1 and doubles are truncated. With textAsCurves_ true, "TextAsText" yields 0.
int32_t WPDFSettings::StoredValue(const StyleKey& key) const {
  return std::visit(Overloaded{
                        [](std::monostate) -> int32_t { return 1; },
                        [this](int32_t WPDFSettings::*value) -> int32_t { return this->*value; },
                        [this, &key](bool WPDFSettings::*value) -> int32_t {
                          // "TextAsText" holds the opposite of text as curves.
                          return key.form == StyleKey::Form::Inverted ? !(this->*value)
                                                                      : this->*value;
                        },
                        [this](double WPDFSettings::*value) { return TruncateToInt(this->*value); },
                    },
                    key.field);
}

// Has to mirror StoredValue, or a saved style would come back changed. Integers other than the
// version are taken as read, without a range check.
void WPDFSettings::LoadValue(const StyleKey& key, int32_t read) {
  std::visit(Overloaded{
                 [](std::monostate) {},
                 [&](int32_t WPDFSettings::*value) {
                   this->*value = key.form == StyleKey::Form::Version ? MapPDFVersion(read) : read;
                 },
                 [&](bool WPDFSettings::*value) {
                   // Any nonzero number counts as true, so -1 switches an option on. For the
                   // inverted key, 0 sets textAsCurves_ to true and everything else sets it to
                   // false.
                   this->*value = key.form == StyleKey::Form::Inverted ? read == 0 : read != 0;
                 },
                 [&](double WPDFSettings::*value) { this->*value = read; },
             },
             key.field);
}

const std::map<std::u16string, std::u16string>& WPDFSettings::GetBuiltInStyles() {
  return GetBuiltInStyleNames();
}

std::u16string WPDFSettings::LookupBuiltInStyle(std::u16string_view key) {
  const auto& builtIn = GetBuiltInStyles();
  const auto found = builtIn.find(std::u16string(key));
  return found != builtIn.end() ? found->second : std::u16string(key);
}

// The map is built on first use. A name it doesn't hold is returned unchanged, which is why
// callers may pass a section key directly and why a newly named style can be saved before it is
// listed.
std::u16string WPDFSettings::SectionKey(std::u16string_view name) {
  if (styleMap_.empty()) EnumerateStyles(nullptr);
  const auto found = styleMap_.find(std::u16string(name));
  return found != styleMap_.end() ? found->second : std::u16string(name);
}

std::u16string_view WPDFSettings::ConfigStyleKey() const {
  return proofMode_ ? u"ProofStyle" : u"Style";
}

// Searches the sections actually present in the file, not styleMap_, because the map also holds
// the current settings and fallback styles when neither has been saved. The comparison is exact,
// including case.
bool WPDFSettings::StyleExists(std::u16string_view name) {
  if (!profiler_.IsReadable()) return false;
  std::vector<std::u16string> keys;
  const bool listed = profiler_.ListStyleSections(keys);
  const std::u16string key = SectionKey(name);
  return listed && std::find(keys.begin(), keys.end(), key) != keys.end();
}

// Rebuilds the name map from the file and, if asked, fills the list of display names. Both are
// cleared first, so a failed listing leaves them empty instead of stale.
bool WPDFSettings::EnumerateStyles(std::vector<std::u16string>* names) {
  styleMap_.clear();
  if (names) names->clear();
  std::vector<std::u16string> keys;
  if (!profiler_.ListStyleSections(keys)) return false;
  for (const std::u16string& key : keys) {
    std::u16string name = LookupBuiltInStyle(key);
    // The name is copied into the list before the next statement moves it into the map; swapping
    // the two would list an emptied string.
    if (names) names->push_back(name);
    styleMap_[std::move(name)] = key;
  }
  // These two names resolve to their keys even if the file has no such section. They aren't added
  // to the caller's list, and coming last they win over a section with the same display name.
  styleMap_[Framework::Resources::GetString(kCurrentSettingsStyleId)] = kCurrentSettingsStyleKey;
  styleMap_[Framework::Resources::GetString(kFallbackStyleId)] = kFallbackStyleKey;
  return true;
}

std::u16string WPDFSettings::GetStyleNames() {
  std::vector<std::u16string> names;
  EnumerateStyles(&names);
  std::u16string joined;
  // The separator goes before every name but the first, so two styles give "A|B" and none gives an
  // empty string. A failed listing also ends up as an empty string.
  for (size_t i = 0; i < names.size(); ++i) {
    if (i > 0) joined += u'|';
    joined += names[i];
  }
  return joined;
}

bool WPDFSettings::LoadConfig() {
  if (!profiler_.IsReadable()) return false;
  // An empty "Pathname" counts as missing: it must not empty the folder.
  const std::u16string documents = SystemIO::Path::GetDocumentsFolder();
  pathname_ = profiler_.ReadString(WPDFINIProfiler::kConfigSection, u"Pathname", documents);
  if (pathname_.empty()) pathname_ = documents;

  std::u16string key = profiler_.ReadString(WPDFINIProfiler::kConfigSection, ConfigStyleKey(), u"");
  bool result = true;
  if (!key.empty() && StyleExists(key)) {
    result = LoadStyle(key.c_str());
  } else {
    // Without a usable remembered style nothing is loaded: the options now in memory are written
    // out as the fallback style, and that style becomes the current one.
    SaveStyle(std::u16string(kFallbackStyleKey).c_str());
    key = kFallbackStyleKey;
  }
  currentStyleName_ = LookupBuiltInStyle(key);
  // Links the display name to the key just used, so that SaveConfig can get from the name back to
  // this section.
  styleMap_[currentStyleName_] = key;
  return result;
}

// Succeeds whenever the file is readable, even if the section doesn't exist; the options then keep
// their values, apart from resolutions losing their fraction.
bool WPDFSettings::LoadStyle(const char16_t* name) {
  if (!profiler_.IsReadable()) return false;
  const std::u16string section = SectionOf(SectionKey(Text(name)));
  for (const StyleKey& key : StyleKeys()) {
    if (key.form == StyleKey::Form::AlwaysOne) continue;
    // The field's present value is the default, so an absent key changes nothing: with quality_ at
    // 5 and no "Quality" entry, 5 is read and stored again.
    LoadValue(key, profiler_.ReadInt(section, key.key, StoredValue(key)));
  }
  exportRange_ = profiler_.ReadInt(WPDFINIProfiler::kConfigSection, u"ExportRange", exportRange_);
  pageBoundingBox_ =
      profiler_.ReadInt(WPDFINIProfiler::kConfigSection, u"PageBoundingBox", pageBoundingBox_) != 0;
  objectsOnPageOnly_ = profiler_.ReadInt(WPDFINIProfiler::kConfigSection, u"ObjectsOnPageOnly",
                                         objectsOnPageOnly_) != 0;
  return true;
}

// Only appends to the list and writes nothing, which lets SaveConfig put a style and its own
// entries into a single write.
void WPDFSettings::AddStyleEntries(std::u16string_view key,
                                   std::vector<ProfileChange>& changes) const {
  const std::u16string section = SectionOf(key);
  for (const StyleKey& entry : StyleKeys())
    changes.push_back(WPDFINIProfiler::IntEntry(section, entry.key, StoredValue(entry)));
}

// A whole style is one rewrite of the file: another process saving at the
// same time can neither lose it nor see half of it.
bool WPDFSettings::SaveStyle(const char16_t* name) {
  if (!profiler_.IsWritable()) return false;
  const std::u16string key = SectionKey(Text(name));
  // The check is on the resolved key, not the name passed in, since the key is what ends up in the
  // section header.
  if (!IsStorableStyleKey(key)) return false;
  std::vector<ProfileChange> changes;
  AddStyleEntries(key, changes);
  return profiler_.Write(changes);
}

bool WPDFSettings::SaveConfig() {
  if (!profiler_.IsWritable()) return false;
  using Profiler = WPDFINIProfiler;
  // A page list is typed for one export and is not kept: that range is
  // saved as the whole first document.
  const int32_t range = ExportRange{exportRange_} == ExportRange::kPageList
                            ? static_cast<int32_t>(ExportRange::kFirstDocument)
                            : exportRange_;
  std::vector<ProfileChange> changes = {
      Profiler::IntEntry(Profiler::kConfigSection, u"ExportRange", range),
      Profiler::IntEntry(Profiler::kConfigSection, u"PageBoundingBox", pageBoundingBox_),
      Profiler::IntEntry(Profiler::kConfigSection, u"ObjectsOnPageOnly", objectsOnPageOnly_)};
  // Before the first export there is no output file; an empty folder would
  // replace the saved one on the next load.
  const std::u16string folder = SystemIO::Path::GetFolderName(outputFile_);
  if (!folder.empty()) changes.push_back(Profiler::ConfigEntry(u"Pathname", folder));

  const std::u16string key = SectionKey(currentStyleName_);
  if (!StyleExists(currentStyleName_))
    currentStyleName_ = Framework::Resources::GetString(kCurrentSettingsStyleId);
  changes.push_back(Profiler::ConfigEntry(ConfigStyleKey(), key));
  // The options go into the current settings section, whichever style is selected. A named style
  // keeps its saved values until SaveStyle is called for it.
  AddStyleEntries(kCurrentSettingsStyleKey, changes);
  return profiler_.Write(changes);
}

// With no settings file, the style comes from the configuration entry for the present mode and
// becomes the current style name. With one, the profiler switches to that file and styleName_
// decides.
bool WPDFSettings::LoadCurrentStyle() {
  std::u16string name = styleName_;
  if (settingsFile_.empty()) {
    if (!profiler_.IsReadable()) return false;
    name = LookupBuiltInStyle(
        profiler_.ReadString(WPDFINIProfiler::kConfigSection, ConfigStyleKey(), u""));
    currentStyleName_ = name;
  } else {
    profiler_.SetFile(settingsFile_);
    // With no name given, this picks the section SaveConfig writes, so the last saved options come
    // back.
    if (name.empty()) name = kCurrentSettingsStyleKey;
  }
  // A name without a section would load as a silent no-op, so its existence is checked first and
  // the fallback style is used instead.
  if (!name.empty() && StyleExists(name)) return LoadStyle(name.c_str());
  return LoadStyle(std::u16string(kFallbackStyleKey).c_str());
}

bool WPDFSettings::SaveCurrentStyle() { return SaveStyle(styleName_.c_str()); }

bool WPDFSettings::DeleteStyle(const char16_t* name) {
  if (!profiler_.IsWritable()) return false;
  const std::u16string key = SectionKey(Text(name));
  // A name that could not have been saved names no section; refusing it
  // keeps the profiler writable.
  if (!IsStorableStyleKey(key)) return false;
  // The map may still hold the deleted name until the next EnumerateStyles, but StyleExists lists
  // the file's sections anew on each call.
  return profiler_.DeleteSection(SectionOf(key));
}

std::u16string WPDFSettings::GetEnglishStyleName() {
  const std::u16string& name = currentStyleName_;
  const std::u16string key = SectionKey(name);
  if (key.empty()) return {};
  // A key equal to its name means the style has no separate display name, as with one the user
  // saved: "Posters" is stored under "Posters" and reported by this fixed text.
  if (key == name) return u"Custom (Saved)";
  for (const auto& [identifier, english] : GetEnglishStyleNames()) {
    // The current name may be the one from the resources or already the English one, so both are
    // compared. If no entry matches, the result is empty.
    if (Framework::Resources::GetString(identifier) == name || english == name) return english;
  }
  return {};
}

}  // namespace pympdf
