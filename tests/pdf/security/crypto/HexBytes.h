/*
 * Strict parsing makes a mistyped table entry throw instead of yielding wrong bytes, and
 * lower-case output lets results be compared with the tables as plain strings.
 */
#pragma once
// Hex text to bytes and back, for the known-answer tables of the cipher and
// digest tests.

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace pympdf::cryptotest {

inline std::vector<uint8_t> FromHex(std::string_view hex) {
  auto nibble = [](char c) -> uint8_t {
    if (c >= '0' && c <= '9') return uint8_t(c - '0');
    if (c >= 'a' && c <= 'f') return uint8_t(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return uint8_t(c - 'A' + 10);
    throw std::invalid_argument("not a hex digit");
  };
  // Checked before the loop, which reads digits in pairs and would otherwise index past the last
  // one.
  if (hex.size() % 2 != 0) throw std::invalid_argument("odd hex length");
  std::vector<uint8_t> bytes;
  for (std::size_t k = 0; k < hex.size(); k += 2) {
    // The first digit is the high half: "4f" gives 4 * 16 + 15 = 79.
    bytes.push_back(uint8_t(nibble(hex[k]) << 4 | nibble(hex[k + 1])));
  }
  return bytes;
}

inline std::string ToHex(std::span<const uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (uint8_t byte : bytes) {
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 15];
  }
  return hex;
}

// Returns a view, not a copy, so the text must outlive the span. A string literal's terminating
// zero is not included.
inline std::span<const uint8_t> AsBytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

}  // namespace pympdf::cryptotest
