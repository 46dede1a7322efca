#pragma once
// The styles the product ships: fixed section keys whose display names are
// localized texts, and the English names that identify them whatever the
// host's language.

#include <map>
#include <string>
#include <string_view>

namespace pympdf {

// The style that loading falls back to, and the one that holds the current
// values when they were not saved as a style.
inline constexpr std::u16string_view kFallbackStyleKey = u"TalvoDefaultID_16";
inline constexpr std::u16string_view kCurrentSettingsStyleKey = u"TalvoDefaultID_17";
inline constexpr std::u16string_view kFallbackStyleId = u"5455b9e3-01b1-404f-9cec-58a1c7c71e37";
inline constexpr std::u16string_view kCurrentSettingsStyleId =
    u"0e333549-00d2-405e-b3a5-b795175c841a";

// Section key to localized display name; built once per thread.
const std::map<std::u16string, std::u16string>& GetBuiltInStyleNames();

// Resource identifier to English name, ordered by identifier; built once per
// thread.
const std::map<std::u16string, std::u16string>& GetEnglishStyleNames();

}  // namespace pympdf
