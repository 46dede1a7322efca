// Host text conversion and password preparation on any input, read both as
// UTF-16 units (little-endian pairs) and as UTF-8 bytes:
// - UTF-16 to UTF-8 gives valid UTF-8 that converts back to the same text,
//   each unpaired surrogate standing as U+FFFD;
// - UTF-8 to UTF-16 gives text without unpaired surrogates, and valid UTF-8
//   comes back byte for byte;
// - the code page keeps every byte through a round trip and gives one byte
//   per character;
// - a prepared password is valid UTF-8 without a zero byte (the handler cuts
//   at the first one), stable when prepared again; a refused one leaves
//   nothing behind;
// - the RC4 handler makes keys from any password or refuses it whole.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "host/text/CodePage.h"
#include "host/text/ZuvString.h"
#include "host/text/ZuvUtf.h"
#include "pdf/security/WPDFEncryptor.h"

namespace {

using namespace pympdf;

void Check(bool condition) {
  if (!condition) std::abort();
}

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// RFC 3629: no overlong forms, no surrogates, nothing beyond U+10FFFF.
bool IsValidUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<uint8_t>(text[i]);
    std::size_t extra = 0;
    uint8_t low = 0x80;
    uint8_t high = 0xBF;
    if (lead < 0x80) {
      extra = 0;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      extra = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      extra = 2;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      extra = 3;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    if (i + extra >= text.size() && extra > 0) return false;
    for (std::size_t k = 1; k <= extra; ++k) {
      const auto next = static_cast<uint8_t>(text[i + k]);
      const uint8_t from = k == 1 ? low : 0x80;
      const uint8_t to = k == 1 ? high : 0xBF;
      if (next < from || next > to) return false;
    }
    i += extra + 1;
  }
  return true;
}

bool HasUnpairedSurrogate(std::u16string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      ++i;
    } else if (IsHighSurrogate(text[i]) || IsLowSurrogate(text[i])) {
      return true;
    }
  }
  return false;
}

// The text with every unpaired surrogate replaced by U+FFFD.
std::u16string Repaired(std::u16string_view text) {
  std::u16string out(text);
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (IsHighSurrogate(out[i]) && i + 1 < out.size() && IsLowSurrogate(out[i + 1])) {
      ++i;
    } else if (IsHighSurrogate(out[i]) || IsLowSurrogate(out[i])) {
      out[i] = 0xFFFD;
    }
  }
  return out;
}

std::size_t CharacterCount(std::u16string_view text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++i, ++count)
    if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) ++i;
  return count;
}

void CheckUtf16(std::u16string_view text) {
  const std::string utf8 = ZuvPlatform::ToUtf8(text);
  Check(IsValidUtf8(utf8));
  Check(ZuvPlatform::FromUtf8(utf8) == Repaired(text));

  std::string narrow;
  Check(ZuvUtf::WideCharToMultiByteWrapped(ZuvUtf::kAnsiCodePage, text, narrow));
  Check(narrow.size() == CharacterCount(text));

  std::string prepared = "stale";
  if (ZuvUtf::ICUPreprocessPassword(text, prepared)) {
    Check(IsValidUtf8(prepared));
    Check(prepared.find('\0') == std::string::npos);
    std::string again;
    Check(ZuvUtf::ICUPreprocessPassword(ZuvPlatform::FromUtf8(prepared), again));
    Check(again == prepared);
  } else {
    Check(prepared.empty());
  }
}

void CheckUtf8(std::string_view bytes) {
  const std::u16string wide = ZuvPlatform::FromUtf8(bytes);
  Check(!HasUnpairedSurrogate(wide));
  const std::string back = ZuvPlatform::ToUtf8(wide);
  Check(IsValidUtf8(back));
  if (IsValidUtf8(bytes)) Check(back == bytes);

  std::u16string fromCodePage;
  std::string codePageBack;
  Check(ZuvUtf::MultiByteToWideCharWrapped(ZuvUtf::kAnsiCodePage, bytes, fromCodePage));
  Check(fromCodePage.size() == bytes.size());
  Check(ZuvUtf::WideCharToMultiByteWrapped(ZuvUtf::kAnsiCodePage, fromCodePage, codePageBack));
  Check(codePageBack == bytes);
}

// Keys from the first half as the user password and the second as the
// owner's, or none at all.
void CheckRc4Keys(std::u16string_view text) {
  const std::size_t half = text.size() / 2;
  auto handler = WPDFEncryptor::Create(0);
  handler->SetUserPassword(text.substr(0, half));
  handler->SetOwnerPassword(text.substr(half));
  handler->SetFileID(std::array<uint8_t, WPDFEncryptor::kFileIDSize>{});
  if (handler->ComputeKeys()) {
    Check(handler->FileKey().size() == 16 && handler->GetU().size() == 32 &&
          handler->GetO().size() == 32);
  } else {
    Check(handler->FileKey().empty() && handler->GetU().empty() && handler->GetO().empty());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Passwords are short; long inputs only slow the search down.
  if (size > 4096) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::u16string units;
  for (size_t i = 0; i + 1 < size; i += 2)
    units.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));

  CheckUtf16(units);
  CheckUtf8(bytes);
  CheckRc4Keys(units);
  return 0;
}
