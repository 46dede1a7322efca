/*
 * Tests the compressed form of doubles from the code table up to whole values. The compiled table
 * is first compared with a separately kept TSV, then each row is decoded alone, then thousands of
 * values make a round trip through PrcWriter and ReadDouble, and last come the copy codes that
 * repeat earlier mantissa bytes. Doubles are compared as 64-bit patterns, since 0.0 == -0.0 would
 * hide a lost sign.
 */
#include "prc/secondary/CompressedDouble.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "prc/Errors.h"
#include "prc/secondary/BitReader.h"
#include "prc/secondary/DoubleCodeTable.h"
#include "support/prc/DoubleCodeRows.h"
#include "support/prc/PrcWriter.h"

namespace prc::secondary {
namespace {

using pympdf::testing::DoubleCodeRow;
using pympdf::testing::DoubleCodeRows;
using pympdf::testing::PrcWriter;

BitReader Over(const PrcWriter& writer) {
  return BitReader(std::make_shared<const BitReader::Bytes>(writer.Bytes()));
}

// Spells the code from its highest bit down and keeps leading zeros: code 1 with bitCount 2 gives
// "01". The length matters, as "1" and "01" are the same number but different codes.
std::string CodeText(const DoubleCode& row) {
  std::string text;
  for (unsigned bit = row.bitCount; bit-- > 0;) text += ((row.code >> bit) & 1) ? '1' : '0';
  return text;
}

TEST(DoubleCodeTable, HoldsExactlyTheRowsOfTheTsvAndIsPrefixFree) {
  const std::vector<DoubleCodeRow>& tsv = DoubleCodeRows();
  ASSERT_EQ(tsv.size(), 2077u);
  std::set<std::tuple<std::string, int, uint64_t>> expected;
  for (const DoubleCodeRow& row : tsv) expected.emplace(row.code, row.kind, row.valueBits);

  std::set<std::tuple<std::string, int, uint64_t>> compiled;
  std::vector<std::string> codes;
  for (const DoubleCode& row : DoubleCodes()) {
    compiled.emplace(CodeText(row), static_cast<int>(row.kind), row.valueBits);
    codes.push_back(CodeText(row));
    // The lookup must return this very row, not just an equal one.
    EXPECT_EQ(FindDoubleCode(row.bitCount, row.code), &row) << CodeText(row);
  }
  EXPECT_EQ(compiled, expected);

  // Sorted as text, a code that is a prefix of another sits right before one.
  std::ranges::sort(codes);
  // Equal neighbours fail here too, which catches a duplicate row that the sets above would merge.
  for (size_t i = 1; i < codes.size(); ++i)
    EXPECT_FALSE(codes[i].starts_with(codes[i - 1])) << codes[i - 1] << " / " << codes[i];
  // Lengths outside the table's range, 0 and one above the maximum, give null.
  EXPECT_EQ(FindDoubleCode(0, 0), nullptr);
  EXPECT_EQ(FindDoubleCode(kMaxDoubleCodeBits + 1, 0), nullptr);
}

// Each row's code, then a clear sign and, for an exponent, no mantissa: the
// value is the row's own, to the bit.
TEST(CompressedDouble, EveryTableRowDecodesToItsValue) {
  for (const DoubleCodeRow& row : DoubleCodeRows()) {
    PrcWriter writer;
    writer.Text(row.code);
    // "01" is the code for zero and has no sign bit; adding one would break the bit count below.
    if (row.code != "01") writer.Bit(false);
    // Kind 1 holds an exponent, which is followed by a mantissa flag: "10011 0 0" is 1.0 in 7
    // bits.
    if (row.kind == 1) writer.Bit(false);
    BitReader reader = Over(writer);
    const uint64_t budget = reader.BitsLeft();
    EXPECT_EQ(std::bit_cast<uint64_t>(ReadDouble(reader)), row.valueBits) << row.code;
    EXPECT_EQ(budget - reader.BitsLeft(), writer.BitCount()) << row.code;
  }
}

TEST(CompressedDouble, FiniteValuesRoundTripBitExactly) {
  std::vector<double> values = {0.0,
                                -0.0,
                                1.0,
                                -1.0,
                                1.5,
                                0.001,
                                -360.0,
                                1165.0000000000002,
                                std::numeric_limits<double>::max(),
                                -std::numeric_limits<double>::max(),
                                std::numeric_limits<double>::min(),
                                std::numeric_limits<double>::denorm_min(),
                                -std::numeric_limits<double>::denorm_min()};
  std::mt19937_64 random(125);
  while (values.size() < 5000) {
    // Random bit patterns reach the whole exponent range. NaNs and infinities are left out.
    const double value = std::bit_cast<double>(random());
    if (std::isfinite(value)) values.push_back(value);
  }
  for (int i = 0; i < 1000; ++i) {
    // A random pattern has a zero exponent about once in 2048, so subnormals are built on purpose:
    // 52 random mantissa bits plus a random sign bit.
    const uint64_t subnormal = random() & ((uint64_t{1} << 52) - 1);
    values.push_back(std::bit_cast<double>(subnormal | (random() & (uint64_t{1} << 63))));
  }

  PrcWriter writer;
  for (double value : values) writer.Double(value);
  BitReader reader = Over(writer);
  // Values follow each other without separators, so after one wrong read the rest would be out of
  // step; the assertion stops at the first.
  for (double value : values)
    ASSERT_EQ(std::bit_cast<uint64_t>(ReadDouble(reader)), std::bit_cast<uint64_t>(value)) << value;
  // What is left must be exactly the padding of the last byte.
  EXPECT_EQ(reader.BitsLeft(), writer.Bytes().size() * 8 - writer.BitCount());
}

// A copy code may reach up to byte 7 and no further: from byte p that is a
// code of at most 7 - p (6 is no copy but the literal-last-byte form).
TEST(CompressedDouble, CopyCodesBeyondTheTopByteThrow) {
  struct Case {
    int position;
    unsigned copy;
    bool valid;
  };
  // Position plus copy code may be at most 7: 4 + 3 reads byte 7, while 4 + 4 would reach a byte 8
  // that does not exist.
  const Case cases[] = {{5, 2, true},  {5, 3, false}, {5, 7, false}, {4, 3, true}, {4, 4, false},
                        {3, 5, false}, {2, 7, false}, {1, 7, false}, {0, 7, true}};
  for (const Case& c : cases) {
    PrcWriter writer;
    writer.Text("10011 1 1 0111");  // exponent of 1.0, negative, mantissa nibble 7
    // Each literal byte above the tested position holds its own index, so a copy from the wrong
    // place shows up as a different value.
    for (int p = 5; p > c.position; --p) writer.Bit(true).Character(static_cast<uint8_t>(p));
    writer.Bit(false).Bits(c.copy, 3);
    // Literal zeros fill the bytes below, so a valid case has the data it needs to finish. At
    // position 0 there are none.
    for (int p = c.position - 1; p >= 0; --p) writer.Bit(true).Character(0);
    BitReader reader = Over(writer);
    if (!c.valid) {
      EXPECT_THROW(ReadDouble(reader), file_error) << c.position << " " << c.copy;
      continue;
    }
    const uint64_t bits = std::bit_cast<uint64_t>(ReadDouble(reader));
    const unsigned copied = static_cast<unsigned>(bits >> (8 * c.position)) & 0xFF;
    // For position 4 and code 3 this is byte 7, so byte 4 must be BF as well.
    const unsigned source = static_cast<unsigned>(bits >> (8 * (c.position + c.copy))) & 0xFF;
    EXPECT_EQ(copied, source) << c.position << " " << c.copy;
    // The sign and the exponent of 1.0 give BFF, and the nibble adds the 7; the copy must leave
    // these top two bytes alone.
    EXPECT_EQ(bits >> 48, 0xBFF7u) << c.position << " " << c.copy;
  }
}

}  // namespace
}  // namespace prc::secondary
