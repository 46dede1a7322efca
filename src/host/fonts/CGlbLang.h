#pragma once
// The language of a text run as the character placement takes it: a
// three-letter Windows language abbreviation such as "ENU" or "JPN". Shaping
// of vertical text passes it on, so that language-specific forms are chosen.

#include <cstdint>
#include <string>
#include <string_view>

namespace pympdf {

class CGlbLang {
 public:
  CGlbLang() = default;
  explicit CGlbLang(std::string_view abbreviation) : abbreviation_(abbreviation) {}

  // The language whose script the code page writes: 932 Japanese, 936
  // simplified and 950 traditional Chinese, 949 and 1361 Korean, and so on;
  // English ("ENU") for the Latin pages and for code pages it does not know.
  void SetFromCodePage(uint32_t codePage);

  const std::string& Abbreviation() const { return abbreviation_; }
  // The BCP 47 tag of the language ("en", "ja", "zh-Hans", ...).
  std::string_view Bcp47() const;

 private:
  std::string abbreviation_ = "ENU";
};

}  // namespace pympdf
