/*
 * Keeps the built-in styles in one table and derives two lookup maps from it, one from section key
 * to localized name and one from identifier to English name. Each map is built on a thread's first
 * call and takes only the rows that have the text it needs.
 */
#include "settings/BuiltInStyles.h"

#include <array>

#include "host/text/FrameworkResources.h"

namespace pympdf {

namespace {

// The views own nothing, so they must refer to text that outlives the table, as string literals
// do.
struct BuiltInStyle {
  std::u16string_view key;  // empty: no section of its own
  std::u16string_view identifier;
  std::u16string_view englishName;  // empty: none
};

// Keys and identifiers must be unique: emplace keeps the first entry and silently drops a later
// one with the same key.
constexpr std::array kStyles = {
    BuiltInStyle{kFallbackStyleKey, kFallbackStyleId, u""},
    BuiltInStyle{kCurrentSettingsStyleKey, kCurrentSettingsStyleId,
                 u"Custom (Current settings not saved)"},
    BuiltInStyle{u"TalvoDefaultID_18", u"d90cc878-63d8-4cee-af6d-8648e2b7a034",
                 u"Archiving (CMYK)"},
    BuiltInStyle{u"TalvoDefaultID_19", u"ed41f348-9f96-46bb-afa8-940b8426be6d", u"Archiving (RGB)"},
    BuiltInStyle{u"TalvoDefaultID_20", u"fecd76a1-e6c9-4714-b0a0-95f86e9fcb73",
                 u"Current Proof Settings"},
    BuiltInStyle{u"TalvoDefaultID_33", u"9b5a8dd4-00c2-43fc-b50d-180d87c1d01f", u"Web"},
    BuiltInStyle{u"TalvoDefaultID_34", u"962d721d-b1d4-49cc-9b1d-a6f11ff5a5bd",
                 u"Document Distribution"},
    BuiltInStyle{u"TalvoDefaultID_35", u"28f4701b-3706-460f-9f6b-69989348675f", u"Prepress"},
    BuiltInStyle{u"TalvoDefaultID_36", u"1834d460-84d9-4f17-a0a4-7481ab5308ab", u"Editing"},
    BuiltInStyle{u"TalvoDefaultID_84", u"2fb32137-60b3-4052-84a5-f3d1a5044a75", u"PDF/X-1a:2001"},
    BuiltInStyle{u"TalvoDefaultID_85", u"ce4f1a8b-e2ce-4298-9100-a9f6693b25ed", u"PDF/X-3:2002"},
    BuiltInStyle{u"TalvoDefaultID_86", u"c334f969-b348-47b6-b39e-481b10c443c0",
                 u"PDF/X-4:2010 (CMYK)"},
    BuiltInStyle{u"", u"98257a10-af5c-47b9-b2be-7c4c271a8451", u"PDF/X-1"},
};

}  // namespace

// The localized texts are fetched once per thread, so a language change after that does not show
// in the map. The returned reference is valid until its thread ends.
const std::map<std::u16string, std::u16string>& GetBuiltInStyleNames() {
  thread_local const std::map<std::u16string, std::u16string> names = [] {
    std::map<std::u16string, std::u16string> table;
    for (const BuiltInStyle& style : kStyles) {
      if (!style.key.empty())
        table.emplace(style.key, Framework::Resources::GetString(style.identifier));
    }
    return table;
  }();
  return names;
}

const std::map<std::u16string, std::u16string>& GetEnglishStyleNames() {
  thread_local const std::map<std::u16string, std::u16string> names = [] {
    std::map<std::u16string, std::u16string> table;
    for (const BuiltInStyle& style : kStyles) {
      // The identifier is the key here, not the section key, and no resource is looked up, so the
      // result is the same in every language.
      if (!style.englishName.empty()) table.emplace(style.identifier, style.englishName);
    }
    return table;
  }();
  return names;
}

}  // namespace pympdf
