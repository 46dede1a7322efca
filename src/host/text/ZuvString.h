#pragma once
// Host text. Wide host text is UTF-16, as on the original platform; Linux
// wchar_t is 32-bit and never used for host text. UTF-8 appears only at the
// operating-system boundary (paths, environment).

#include <string>
#include <string_view>

namespace pympdf::ZuvPlatform {

using ZuvStringW = std::u16string;
using ZuvStringA = std::string;
using ZuvStringViewW = std::u16string_view;
using ZuvStringViewA = std::string_view;

// Invalid sequences become U+FFFD so that a bad byte never loses the rest.
std::string ToUtf8(std::u16string_view text);
std::u16string FromUtf8(std::string_view text);
// ASCII-only widening for literals and formatted numbers.
std::u16string Widen(std::string_view ascii);

}  // namespace pympdf::ZuvPlatform
