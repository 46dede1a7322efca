// Name-record decoding on any bytes: never more characters than bytes, and
// never an unpaired surrogate in what it gives.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "host/fonts/SfntNames.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const uint16_t platform = data[0] % 5;
  const uint16_t encoding = data[1] % 3;
  const std::span<const uint8_t> bytes(data + 2, size - 2);
  const std::u16string text = pympdf::host::DecodeNameRecord(platform, encoding, bytes);
  if (text.size() > bytes.size()) std::abort();
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      if (i + 1 >= text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF) std::abort();
      ++i;
    } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
      std::abort();
    }
  }
  return 0;
}
