/*
 * Links Windows code pages, language abbreviations and BCP 47 tags through one table.
 * SetFromCodePage searches it by code page and stores the abbreviation, from which Bcp47 later
 * finds the tag.
 */
#include "host/fonts/CGlbLang.h"

namespace pympdf {

namespace {

struct Language {
  uint32_t codePage;
  const char* abbreviation;
  const char* bcp47;
};

// 949 and 1361 share "KOR", so both rows must carry the same tag.
constexpr Language kLanguages[] = {
    {932, "JPN", "ja"},  {936, "CHS", "zh-Hans"}, {950, "CHT", "zh-Hant"}, {949, "KOR", "ko"},
    {1361, "KOR", "ko"}, {1250, "PLK", "pl"},     {1251, "RUS", "ru"},     {1253, "ELL", "el"},
    {1254, "TRK", "tr"}, {1255, "HEB", "he"},     {1256, "ARA", "ar"},     {1257, "LTH", "lt"},
    {1258, "VIT", "vi"}, {874, "THA", "th"},
};

}  // namespace

void CGlbLang::SetFromCodePage(uint32_t codePage) {
  abbreviation_ = "ENU";
  for (const Language& language : kLanguages)
    if (language.codePage == codePage) abbreviation_ = language.abbreviation;
}

std::string_view CGlbLang::Bcp47() const {
  for (const Language& language : kLanguages)
    if (abbreviation_ == language.abbreviation) return language.bcp47;
  // "ENU" has no row and ends here, as does an unknown abbreviation.
  return "en";
}

}  // namespace pympdf
