#include "host/text/CodePage.h"

#include <array>

namespace pympdf::ZuvUtf {

namespace {

// The characters of 0x80 to 0x9F, where Windows-1252 leaves ISO 8859-1; the
// five unassigned bytes stand for the C1 control of the same value, as the
// host's converter does, so that every byte survives a round trip.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool Known(uint32_t codePage) { return codePage == kAnsiCodePage || codePage == kWindows1252; }

char16_t ByteToUnit(uint8_t byte) {
  return byte >= 0x80 && byte <= 0x9F ? kHighControls[byte - 0x80] : static_cast<char16_t>(byte);
}

bool UnitToByte(char16_t unit, uint8_t& byte) {
  if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) {
    byte = static_cast<uint8_t>(unit);
    return true;
  }
  for (size_t i = 0; i < kHighControls.size(); ++i) {
    if (kHighControls[i] == unit) {
      byte = static_cast<uint8_t>(0x80 + i);
      return true;
    }
  }
  return false;
}

}  // namespace

bool WideCharToMultiByteWrapped(uint32_t codePage, std::u16string_view text, std::string& out) {
  out.clear();
  if (!Known(codePage)) return false;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    uint8_t byte = 0;
    if (UnitToByte(unit, byte)) {
      out += static_cast<char>(byte);
      continue;
    }
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF)
      ++i;
    out += '?';
  }
  return true;
}

bool MultiByteToWideCharWrapped(uint32_t codePage, std::string_view bytes, std::u16string& out) {
  out.clear();
  if (!Known(codePage)) return false;
  out.reserve(bytes.size());
  for (char c : bytes) out += ByteToUnit(static_cast<uint8_t>(c));
  return true;
}

std::string ToHostCodePage(std::u16string_view text) {
  std::string out;
  WideCharToMultiByteWrapped(kAnsiCodePage, text, out);  // the host's page is always known
  return out;
}

}  // namespace pympdf::ZuvUtf
