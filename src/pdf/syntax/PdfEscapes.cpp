/*
 * Escapes host text for PDF names and literal strings. Names are escaped byte by byte after
 * conversion to UTF-8, strings by UTF-16 unit with a backslash.
 */
#include "pdf/syntax/PdfEscapes.h"

#include "host/text/ZuvString.h"

namespace pympdf {

namespace {

// '#' counts as a delimiter here because it opens an escape: the text "#20" becomes "#2320" and
// not a space.
bool IsRegularNameCharacter(unsigned char c) {
  if (c < 33 || c > 126) return false;
  constexpr std::string_view kDelimiters = "%()<>[]{}/#";
  return kDelimiters.find(static_cast<char>(c)) == std::string_view::npos;
}

}  // namespace

std::u16string EscapePdfName(std::u16string_view text) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  std::u16string name;
  for (const char byte : ZuvPlatform::ToUtf8(text)) {
    const auto c = static_cast<unsigned char>(byte);
    if (c == 0) continue;
    if (IsRegularNameCharacter(c)) {
      name += static_cast<char16_t>(c);
    } else {
      // A space becomes "#20", and U+00E9, two UTF-8 bytes, becomes "#C3#A9".
      name += u'#';
      name += static_cast<char16_t>(kDigits[c >> 4]);
      name += static_cast<char16_t>(kDigits[c & 0x0F]);
    }
  }
  return name;
}

std::string PdfName(std::u16string_view text) {
  return "/" + ZuvPlatform::ToUtf8(EscapePdfName(text));
}

std::u16string EscapePdfString(std::u16string_view text) {
  std::u16string escaped;
  escaped.reserve(text.size());
  for (const char16_t unit : text) {
    // A reader takes a bare CR, alone or before LF, for one LF.
    if (unit == u'\r') {
      escaped += u"\\r";
      continue;
    }
    // Balanced parentheses are escaped too, so no pairing has to be tracked.
    if (unit == u'(' || unit == u')' || unit == u'\\') escaped += u'\\';
    escaped += unit;
  }
  return escaped;
}

}  // namespace pympdf
