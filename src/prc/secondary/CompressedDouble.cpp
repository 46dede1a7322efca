#include "prc/secondary/CompressedDouble.h"

#include <array>
#include <bit>
#include <cstdint>

#include "prc/Errors.h"
#include "prc/secondary/DoubleCodeTable.h"

namespace prc::secondary {
namespace {

const DoubleCode& ReadCode(BitReader& reader) {
  uint32_t code = 0;
  for (unsigned bits = 1; bits <= kMaxDoubleCodeBits; ++bits) {
    code = (code << 1) | (reader.ReadBit() ? 1u : 0u);
    if (const DoubleCode* row = FindDoubleCode(bits, code)) return *row;
  }
  throw file_error();
}

// Byte 0 is the least significant byte of the value, byte 7 holds the sign.
using ValueBytes = std::array<uint8_t, 8>;

ValueBytes ToBytes(uint64_t bits) {
  ValueBytes bytes{};
  for (unsigned i = 0; i < 8; ++i) bytes[i] = static_cast<uint8_t>(bits >> (8 * i));
  return bytes;
}

uint64_t FromBytes(const ValueBytes& bytes) {
  uint64_t bits = 0;
  for (unsigned i = 0; i < 8; ++i) bits |= uint64_t{bytes[i]} << (8 * i);
  return bits;
}

// The mantissa bytes 5 down to 0, each a literal byte or a 3-bit copy code:
// 0 repeats the byte above down to byte 0, 6 repeats it down to byte 1 and
// ends with a literal byte 0, any other code copies the byte that far up.
void ReadMantissaBytes(BitReader& reader, ValueBytes& bytes) {
  for (int p = 5; p >= 0; --p) {
    if (reader.ReadBit()) {
      bytes[p] = reader.ReadCharacter();
      continue;
    }
    const uint32_t copy = reader.ReadBits(3);
    if (copy == 0) {
      for (int q = p; q >= 0; --q) bytes[q] = bytes[p + 1];
      return;
    }
    if (copy == 6) {
      for (int q = p; q >= 1; --q) bytes[q] = bytes[p + 1];
      bytes[0] = reader.ReadCharacter();
      return;
    }
    if (copy > static_cast<uint32_t>(7 - p)) throw file_error();
    bytes[p] = bytes[p + copy];
  }
}

}  // namespace

double ReadDouble(BitReader& reader) {
  constexpr uint64_t kSign = uint64_t{1} << 63;
  const DoubleCode& row = ReadCode(reader);
  uint64_t bits = row.valueBits;
  // The frequent 0.0 is the one value without a sign bit.
  if (row.kind == DoubleCodeKind::Frequent && row.bitCount == 2 && row.code == 1)
    return std::bit_cast<double>(bits);
  if (reader.ReadBit()) bits |= kSign;
  if (row.kind == DoubleCodeKind::Frequent || !reader.ReadBit()) return std::bit_cast<double>(bits);

  bits |= uint64_t{reader.ReadBits(4)} << 48;
  ValueBytes bytes = ToBytes(bits);
  ReadMantissaBytes(reader, bytes);
  return std::bit_cast<double>(FromBytes(bytes));
}

}  // namespace prc::secondary
