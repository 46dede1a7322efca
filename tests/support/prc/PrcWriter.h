#pragma once
// Writes PRC bit codings for the reader's tests: bits, Characters, unsigned
// and signed integers, strings and compressed doubles, packed most
// significant bit first. It shares no code with the reader (its own bit
// packing, its own table loaded from the TSV), so a misreading of the format
// cannot hide in both. Doubles are written the plain way: the frequent 0.0
// as 01, other frequent values by code and sign, any other finite value by
// its exponent's code, sign, mantissa flag, nibble and six literal bytes.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace pympdf::testing {

class PrcWriter {
 public:
  PrcWriter& Bit(bool bit);
  // The low count bits of value, the most significant first.
  PrcWriter& Bits(uint64_t value, unsigned count);
  // Bits spelled as '0' and '1'; blanks are ignored.
  PrcWriter& Text(std::string_view bits);
  PrcWriter& Character(uint8_t value);
  PrcWriter& UnsignedInteger(uint32_t value);
  // The integer coding's groups as given, lowest first: a 1, then each
  // group followed by a continue bit; more than four groups are allowed.
  PrcWriter& Groups(std::span<const uint8_t> groups);
  // The fewest groups whose sign extension gives value.
  PrcWriter& Integer(int32_t value);
  PrcWriter& String(std::string_view text);
  PrcWriter& AbsentString();
  // Finite values only.
  PrcWriter& Double(double value);
  // The code of exponent 2047 without a mantissa: what a reader decodes as
  // not a number.
  PrcWriter& NotANumber();

  const std::vector<uint8_t>& Bytes() const { return bytes_; }
  uint64_t BitCount() const { return bitCount_; }

 private:
  std::vector<uint8_t> bytes_;
  uint64_t bitCount_ = 0;
};

}  // namespace pympdf::testing
