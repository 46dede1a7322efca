#pragma once
// Host text prepared for the two places where writers format it
// themselves: PDF names and literal strings.

#include <string>
#include <string_view>

namespace pympdf {

// The characters of a name, without the leading "/". The text is taken as
// UTF-8, and every byte outside the regular characters is written "#XX",
// so distinct texts give distinct names; NUL, which no name may hold, is
// left out.
std::u16string EscapePdfName(std::u16string_view text);
// The name as written: "/" and the escaped characters.
std::string PdfName(std::u16string_view text);
// A backslash before each "(", ")" and "\", and CR written "\r", so that a
// reader gets the text back; nothing else changes.
std::u16string EscapePdfString(std::u16string_view text);

}  // namespace pympdf
