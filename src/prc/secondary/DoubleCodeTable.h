#pragma once
// The prefix-free code table of compressed doubles: 29 frequent values and
// the 2048 exponents, each with a code of 2 to 22 bits. A code is looked up
// only among the rows of its own length, by binary search, so decoding a
// value costs a few probes per bit rather than a scan of the table.

#include <cstdint>
#include <span>

namespace prc::secondary {

enum class DoubleCodeKind : uint16_t { Frequent = 0, Exponent = 1 };

struct DoubleCode {
  DoubleCodeKind kind;
  uint16_t bitCount;
  // Right-aligned: the first bit read is bit bitCount - 1.
  uint32_t code;
  // A frequent value itself; for an exponent, the double with that exponent
  // field and zero sign and mantissa.
  uint64_t valueBits;
};

inline constexpr unsigned kMaxDoubleCodeBits = 22;

// Every row, ordered by bit count and then code.
std::span<const DoubleCode> DoubleCodes();
// The row of bitCount bits with this code; nullptr when none has it.
const DoubleCode* FindDoubleCode(unsigned bitCount, uint32_t code);

}  // namespace prc::secondary
