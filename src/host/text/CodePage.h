#pragma once
// Conversion between wide host text and the host's 8-bit code page. The
// host's code page (code page 0, the "ANSI" page) is fixed to Windows-1252
// here; one table serves both directions so the two can never disagree.

#include <cstdint>
#include <string>
#include <string_view>

namespace pympdf::ZuvUtf {

// The host's own 8-bit code page.
inline constexpr uint32_t kAnsiCodePage = 0;
inline constexpr uint32_t kWindows1252 = 1252;

// A character the code page cannot hold becomes "?", one per character (a
// surrogate pair counts once). False only for a code page we do not know.
bool WideCharToMultiByteWrapped(uint32_t codePage, std::u16string_view text, std::string& out);
// Every byte has a character, so only an unknown code page fails.
bool MultiByteToWideCharWrapped(uint32_t codePage, std::string_view bytes, std::u16string& out);
// Text in the host's own code page, for values the file keeps as 8-bit text.
std::string ToHostCodePage(std::u16string_view text);

}  // namespace pympdf::ZuvUtf
