/*
 * Appends PRC codings bit by bit to a growing byte buffer. Every coding goes through Bit, which
 * fills each byte from the top, so values follow one another without alignment and the unused end
 * of the last byte stays zero. Doubles take their codes from a table: a row for the whole value
 * where it is a frequent one, else a row for its exponent, followed by the mantissa.
 */
#include "support/prc/PrcWriter.h"

#include <bit>
#include <cmath>
#include <stdexcept>
#include <string>

#include "support/prc/DoubleCodeRows.h"

namespace pympdf::testing {
namespace {

// Expects the sign bit cleared. The row 01 is skipped because zero is coded without the sign bit
// that Double adds after a frequent row's code.
const DoubleCodeRow* FrequentRow(uint64_t valueBits) {
  for (const DoubleCodeRow& row : DoubleCodeRows())
    if (row.kind == 0 && row.code != "01" && row.valueBits == valueBits) return &row;
  return nullptr;
}

const DoubleCodeRow& ExponentRow(unsigned exponent) {
  for (const DoubleCodeRow& row : DoubleCodeRows())
    if (row.kind == 1 && ((row.valueBits >> 52) & 0x7FF) == exponent) return row;
  throw std::runtime_error("no exponent row " + std::to_string(exponent));
}

}  // namespace

PrcWriter& PrcWriter::Bit(bool bit) {
  const unsigned used = static_cast<unsigned>(bitCount_ % 8);
  if (used == 0) bytes_.push_back(0);
  if (bit) bytes_.back() = static_cast<uint8_t>(bytes_.back() | (0x80u >> used));
  ++bitCount_;
  return *this;
}

PrcWriter& PrcWriter::Bits(uint64_t value, unsigned count) {
  while (count-- > 0) Bit(((value >> count) & 1) != 0);
  return *this;
}

PrcWriter& PrcWriter::Text(std::string_view bits) {
  for (char c : bits) {
    if (c == ' ') continue;
    if (c != '0' && c != '1') throw std::invalid_argument("not a bit: " + std::string(1, c));
    Bit(c == '1');
  }
  return *this;
}

PrcWriter& PrcWriter::Character(uint8_t value) { return Bits(value, 8); }

PrcWriter& PrcWriter::UnsignedInteger(uint32_t value) {
  // Lowest byte first: 300 gives 1, 0x2C, 1, 0x01 and a closing 0, while zero is the closing 0
  // alone.
  for (; value != 0; value >>= 8) Bit(true).Character(static_cast<uint8_t>(value));
  return Bit(false);
}

PrcWriter& PrcWriter::Groups(std::span<const uint8_t> groups) {
  Bit(true);
  for (size_t i = 0; i < groups.size(); ++i) Character(groups[i]).Bit(i + 1 < groups.size());
  return *this;
}

PrcWriter& PrcWriter::Integer(int32_t value) {
  if (value == 0) return Bit(false);
  const auto bits = static_cast<uint32_t>(value);
  unsigned count = 1;
  // A count is enough when sign extension gives value back: 200 needs two groups, since 0xC8 alone
  // reads as -56, while -1 fits in 0xFF. Four groups hold any value, so that count needs no test.
  for (; count < 4; ++count) {
    const unsigned unused = 32 - 8 * count;
    if (static_cast<int32_t>(bits << unused) >> unused == value) break;
  }
  std::vector<uint8_t> groups;
  for (unsigned i = 0; i < count; ++i) groups.push_back(static_cast<uint8_t>(bits >> (8 * i)));
  return Groups(groups);
}

PrcWriter& PrcWriter::String(std::string_view text) {
  Bit(true).UnsignedInteger(static_cast<uint32_t>(text.size()));
  for (char c : text) Character(static_cast<uint8_t>(c));
  return *this;
}

PrcWriter& PrcWriter::AbsentString() { return Bit(false); }

PrcWriter& PrcWriter::NotANumber() { return Text(ExponentRow(2047).code).Bit(false).Bit(false); }

PrcWriter& PrcWriter::Double(double value) {
  if (!std::isfinite(value)) throw std::invalid_argument("only finite doubles are written");
  const uint64_t bits = std::bit_cast<uint64_t>(value);
  if (bits == 0) return Text("01");
  const bool negative = (bits >> 63) != 0;
  const uint64_t magnitude = bits & ~(uint64_t{1} << 63);
  if (const DoubleCodeRow* row = FrequentRow(magnitude)) return Text(row->code).Bit(negative);

  Text(ExponentRow(static_cast<unsigned>(magnitude >> 52)).code).Bit(negative);
  const uint64_t mantissa = magnitude & ((uint64_t{1} << 52) - 1);
  if (mantissa == 0) return Bit(false);
  // The 52 mantissa bits go out as a nibble and six bytes, each byte after a 1 bit. The mantissa
  // of 1.5 gives the nibble 8 and six zero bytes.
  Bit(true).Bits(mantissa >> 48, 4);
  for (int byte = 5; byte >= 0; --byte)
    Bit(true).Character(static_cast<uint8_t>(mantissa >> (8 * byte)));
  return *this;
}

}  // namespace pympdf::testing
