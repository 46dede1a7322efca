// Name and string escaping on any input, judged by a strict lexer that
// reads the output as a PDF reader does: a literal string (balanced
// parentheses, backslash escapes, a bare line end read as LF), a
// hexadecimal string, and a name ("/" and regular characters or "#xx").
// Reading the output back must give the input: the bytes for strings, the
// UTF-8 of the text without NUL for names. Nothing the escapers write may
// end the token early: no unescaped parenthesis or bare line end in a
// literal string, nothing but hexadecimal digits in a hexadecimal one, no
// delimiter, white-space or non-ASCII byte in a name.
//
// The input is taken whole as bytes, and as UTF-16 units (low byte first)
// for the escapers of host text.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "pdf/syntax/PdfEscapes.h"
#include "pdf/syntax/WPDFString.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

template <typename Unit>
int HexValue(Unit c) {
  if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
  return -1;
}

bool IsDelimiter(char c) {
  return std::string_view("()<>[]{}/%").find(c) != std::string_view::npos;
}

// A literal string that starts at text[0]; the units it stands for, or none
// when it is malformed, uses an escape that is not in the syntax, or does
// not end exactly at the end of text.
template <typename Unit>
std::optional<std::basic_string<Unit>> ReadLiteralString(std::basic_string_view<Unit> text) {
  if (text.empty() || text[0] != '(') return std::nullopt;
  std::basic_string<Unit> value;
  int depth = 1;
  size_t i = 1;
  while (i < text.size()) {
    const Unit c = text[i++];
    if (c == '\\') {
      if (i == text.size()) return std::nullopt;
      const Unit e = text[i++];
      switch (e) {
        case 'n':
          value += Unit('\n');
          break;
        case 'r':
          value += Unit('\r');
          break;
        case 't':
          value += Unit('\t');
          break;
        case 'b':
          value += Unit('\b');
          break;
        case 'f':
          value += Unit('\f');
          break;
        case '(':
        case ')':
        case '\\':
          value += e;
          break;
        case '\r':  // a line continuation: nothing
          if (i < text.size() && text[i] == '\n') ++i;
          break;
        case '\n':
          break;
        default: {
          if (e < '0' || e > '7') return std::nullopt;
          unsigned code = static_cast<unsigned>(e - '0');
          for (int digits = 1; digits < 3 && i < text.size() && text[i] >= '0' && text[i] <= '7';
               ++digits)
            code = code * 8 + static_cast<unsigned>(text[i++] - '0');
          value += static_cast<Unit>(code & 0xFF);
        }
      }
    } else if (c == '\r') {
      // A bare line end, CR, LF or both, is one LF to a reader.
      if (i < text.size() && text[i] == '\n') ++i;
      value += Unit('\n');
    } else {
      if (c == '(') ++depth;
      if (c == ')' && --depth == 0) break;
      value += c;
    }
  }
  if (depth != 0 || i != text.size()) return std::nullopt;
  return value;
}

// Neither parenthesis unescaped, and no bare line end where forbidden.
template <typename Unit>
bool OnlyEscapedDelimiters(std::basic_string_view<Unit> body, bool lineFeedAllowed) {
  for (size_t i = 0; i < body.size(); ++i) {
    const Unit c = body[i];
    if (c == '\\') {
      ++i;
      continue;
    }
    if (c == '(' || c == ')' || c == '\r' || (c == '\n' && !lineFeedAllowed)) return false;
  }
  return true;
}

// A hexadecimal string: digits only, in pairs.
std::optional<std::string> ReadHexString(std::string_view text) {
  if (text.size() < 2 || text.front() != '<' || text.back() != '>' || text.size() % 2 != 0)
    return std::nullopt;
  std::string value;
  for (size_t i = 1; i + 1 < text.size(); i += 2) {
    const int high = HexValue(text[i]), low = HexValue(text[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    value += static_cast<char>(high * 16 + low);
  }
  return value;
}

// A name token "/..." that must run to the end of text: regular printable
// characters and "#" with two hexadecimal digits; "#00" is no byte a name
// may hold.
std::optional<std::string> ReadName(std::u16string_view text) {
  if (text.empty() || text[0] != '/') return std::nullopt;
  std::string value;
  for (size_t i = 1; i < text.size(); ++i) {
    const char16_t c = text[i];
    // Below 33 are white-space and control characters.
    if (c < 33 || c > 126 || IsDelimiter(static_cast<char>(c))) return std::nullopt;
    if (c != '#') {
      value += static_cast<char>(c);
      continue;
    }
    if (i + 2 >= text.size()) return std::nullopt;
    const int high = HexValue(text[i + 1]), low = HexValue(text[i + 2]);
    if (high < 0 || low < 0 || high + low == 0) return std::nullopt;
    value += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return value;
}

// UTF-8 of UTF-16 text; an unpaired surrogate stands for U+FFFD.
std::string Utf8Of(std::u16string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    uint32_t code = text[i];
    const bool high = code >= 0xD800 && code < 0xDC00;
    if (high && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
      code = 0x10000 + ((code - 0xD800) << 10) + (text[++i] - 0xDC00u);
    else if (code >= 0xD800 && code < 0xE000) code = 0xFFFD;
    if (code < 0x80) {
      out += static_cast<char>(code);
      continue;
    }
    const int trailing = code < 0x800 ? 1 : code < 0x10000 ? 2 : 3;
    const uint32_t lead[] = {0, 0xC0, 0xE0, 0xF0};
    out += static_cast<char>(lead[trailing] | (code >> (6 * trailing)));
    for (int k = trailing - 1; k >= 0; --k)
      out += static_cast<char>(0x80 | ((code >> (6 * k)) & 0x3F));
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::u16string units;
  for (size_t i = 0; i + 1 < size; i += 2)
    units.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));

  // Byte strings: literal, then hexadecimal.
  const auto count = static_cast<uint32_t>(size);
  const std::string literal = pympdf::WPDFString::Escape(data, count, false);
  Require(OnlyEscapedDelimiters<char>(literal, false));
  Require(ReadLiteralString<char>("(" + literal + ")") == bytes);
  const std::string hex = pympdf::WPDFString::Escape(data, count, true);
  Require(ReadHexString("<" + hex + ">") == bytes);

  // Host text in a literal string that a writer formats itself.
  const std::u16string escaped = pympdf::EscapePdfString(units);
  Require(OnlyEscapedDelimiters<char16_t>(escaped, true));
  Require(ReadLiteralString<char16_t>(u"(" + escaped + u")") == units);

  // Host text as a name: its UTF-8, NUL left out.
  std::string expected;
  for (const char c : Utf8Of(units))
    if (c != '\0') expected += c;
  Require(ReadName(u"/" + pympdf::EscapePdfName(units)) == expected);
  return 0;
}
