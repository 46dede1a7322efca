/*
 * Checks the bit-level coding of integers, strings, doubles, user data and unique ids, which
 * ignores byte boundaries. PrcWriter, the tests' own encoder, builds a bit sequence from text or
 * values, Over wraps its bytes in a BitReader, and the library's read functions take the values
 * out again in the order they were written. Most tests also compare BitsLeft, because a wrong bit
 * count would shift whatever is read next. Writers fill the last byte with padding, so consumption
 * is measured as a difference or with the padding reckoned in.
 */
#include "prc/secondary/BitCoding.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "prc/Errors.h"
#include "prc/secondary/BitReader.h"
#include "prc/secondary/BitWriter.h"
#include "prc/secondary/CompressedDouble.h"
#include "support/prc/PrcWriter.h"

namespace prc::secondary {
namespace {

using namespace std::string_view_literals;
using pympdf::testing::PrcWriter;

// The reader shares ownership of the bytes, so a temporary vector can be passed. Its budget is
// counted in whole bytes and includes any padding bits.
BitReader Over(std::vector<uint8_t> bytes) {
  return BitReader(std::make_shared<const BitReader::Bytes>(std::move(bytes)));
}

BitReader Over(const PrcWriter& writer) { return Over(writer.Bytes()); }

enum class Coding { Unsigned, Integer, String, Double };

// The value read, spelled so that one table can hold every coding: numbers
// in decimal, strings as their bytes, doubles as the hex of their bits.
std::string ReadAs(Coding coding, BitReader& reader) {
  switch (coding) {
    case Coding::Unsigned:
      return std::to_string(ReadUnsignedInteger(reader));
    case Coding::Integer:
      return std::to_string(ReadInteger(reader));
    case Coding::String:
      return ReadString(reader);
    case Coding::Double: {
      char hex[17];
      // 16 hex digits and the terminating NUL fill the 17 chars. Comparing the bits instead of the
      // number tells -0.0 from 0.0 and shows a difference in the last mantissa bit.
      std::snprintf(hex, sizeof hex, "%016llX",
                    static_cast<unsigned long long>(std::bit_cast<uint64_t>(ReadDouble(reader))));
      return hex;
    }
  }
  return {};
}

// The spaces in bits just separate fields and are not counted in consumed. The value is a
// string_view because one expected string contains a NUL.
struct Example {
  Coding coding;
  const char* bits;
  std::string_view value;
  uint64_t consumed;
};

// Integers come as groups of a 1 bit and eight value bits, lowest byte first, closed by a 0 bit:
// 00101100 and 00000001 give 44 + 256 = 300. Signed values extend the top bit of the last group,
// so 128 needs a second, zero group. Strings start with a presence bit, then a length and the
// bytes. For doubles, "10011 0 1 1000 1 00000000 0 000" is the exponent of 1.0, a clear sign, a
// mantissa flag, nibble 8, a literal zero byte and a copy code repeating it to the end: 1.5.
const Example kExamples[] = {
    {Coding::Unsigned, "0", "0", 1},
    {Coding::Unsigned, "1 00101100 1 00000001 0", "300", 19},
    {Coding::Unsigned, "1 11111111 1 11111111 1 11111111 1 11111111 0", "4294967295", 37},
    // A fifth group goes round to the lowest byte again.
    {Coding::Unsigned, "1 00000001 1 00000000 1 00000000 1 00000000 1 00000010 0", "3", 46},
    {Coding::Integer, "0", "0", 1},
    {Coding::Integer, "1 11111110 0", "-2", 10},
    {Coding::Integer, "1 01111111 0", "127", 10},
    {Coding::Integer, "1 10000000 1 00000000 0", "128", 19},
    {Coding::Integer, "1 00000000 1 00000000 1 00000000 1 10000000 0", "-2147483648", 37},
    // Five groups: the sign comes from bit 7 again.
    {Coding::Integer, "1 00000000 1 00000000 1 00000000 1 00000000 1 11111111 0", "-1", 46},
    {Coding::String, "0", "", 1},
    {Coding::String, "1 0", "", 2},
    {Coding::String, "1 1 00000011 0 01100001 00000000 01100010", "a\0b"sv, 35},
    {Coding::Double, "01", "0000000000000000", 2},
    {Coding::Double, "0000 0", "3FF0000000000000", 5},
    {Coding::Double, "0000 1", "BFF0000000000000", 5},
    {Coding::Double, "1111 0", "3F50624DD2F1A9FC", 5},
    {Coding::Double, "1000 0 0", "3FE0000000000000", 6},
    {Coding::Double, "10011 1 0", "BFF0000000000000", 7},
    {Coding::Double, "10011 0 1 1000 1 00000000 0 000", "3FF8000000000000", 24},
    // Copy code 0 right after the nibble repeats byte 6 to the end.
    {Coding::Double, "10011 0 1 0101 0 000", "3FF5F5F5F5F5F5F5", 15},
    // Copy code 6 repeats byte 5 down to byte 1, then byte 0 is literal.
    {Coding::Double, "10011 0 1 0000 1 10101010 0 110 00000001", "3FF0AAAAAAAAAA01", 32},
    // Copy code 2 takes byte 6 into byte 4.
    {Coding::Double, "10011 0 1 0011 1 00010001 0 010 0 000", "3FF311F3F3F3F3F3", 28},
};

TEST(BitCoding, ExamplesDecodeToTheirValueAndConsumeTheirBits) {
  for (const Example& example : kExamples) {
    PrcWriter writer;
    writer.Text(example.bits);
    // Guards the table itself: a miscounted row stops here instead of looking like a reader error.
    ASSERT_EQ(writer.BitCount(), example.consumed) << example.bits;
    BitReader reader = Over(writer);
    const uint64_t budget = reader.BitsLeft();
    EXPECT_EQ(ReadAs(example.coding, reader), example.value) << example.bits;
    EXPECT_EQ(budget - reader.BitsLeft(), example.consumed) << example.bits;
  }
}

// With its last byte cut off, every example runs out of bits where it needs
// them: the reader throws rather than reading beyond its data.
TEST(BitCoding, ExamplesCutShortThrowFileError) {
  for (const Example& example : kExamples) {
    std::vector<uint8_t> bytes = PrcWriter().Text(example.bits).Bytes();
    // Keeps the bytes before the one holding the last needed bit: 19 bits keep 2 bytes, 24 bits
    // also keep 2, and a single bit keeps none.
    bytes.resize((example.consumed - 1) / 8);
    BitReader reader = Over(bytes);
    try {
      ReadAs(example.coding, reader);
      // Reached when nothing was thrown. The explicit try block is there because the message is
      // checked as well as the type.
      ADD_FAILURE() << example.bits << " read from " << bytes.size() << " bytes";
    } catch (const file_error& error) {
      EXPECT_STREQ(error.what(), "file_error");
    }
  }
}

TEST(BitReader, YieldsEachBitOfItsDataOnceMostSignificantFirst) {
  BitReader reader = Over({0xA5});
  std::string bits;
  for (int i = 0; i < 8; ++i) bits += reader.ReadBit() ? '1' : '0';
  EXPECT_EQ(bits, "10100101");
  EXPECT_THROW(reader.ReadBit(), file_error);
  EXPECT_THROW(Over(std::vector<uint8_t>{}).ReadBit(), file_error);
}

TEST(BitReader, PopReturnsToThePushedPositionAndBudget) {
  BitReader reader = Over({0b01100000});
  reader.ReadBit();
  reader.PushReadPosition();
  EXPECT_TRUE(reader.ReadBit());
  EXPECT_TRUE(reader.ReadBit());
  reader.PopReadPosition();
  EXPECT_EQ(reader.BitsLeft(), 7u);
  EXPECT_TRUE(reader.ReadBit());
  // The first pop used up the saved entry. Had it stayed, this call would go back to 7 bits left.
  reader.PopReadPosition();  // nothing saved: stays
  EXPECT_EQ(reader.BitsLeft(), 6u);
  EXPECT_TRUE(reader.ReadBit());
}

TEST(BitReader, SkipLandsOnTheBitAfterOrThrowsWithoutMoving) {
  BitReader reader = Over({0x00, 0x00, 0x10, 0xFF});
  reader.ReadBit();
  reader.Skip(18);  // to bit 19: the one set in the third byte
  EXPECT_TRUE(reader.ReadBit());
  // 20 of the 32 bits are used, so 13 is one more than remain. The failed skip must leave the 12
  // bits readable.
  EXPECT_THROW(reader.Skip(13), file_error);
  EXPECT_EQ(reader.BitsLeft(), 12u);
  EXPECT_EQ(reader.ReadBits(12), 0x0FFu);
  // Skipping nothing is allowed even at the very end.
  reader.Skip(0);
}

// Lengths and counts come from the data: a huge one with few bits behind it
// fails at once, before anything is allocated or read.
TEST(BitCoding, CountsBeyondTheBitsLeftThrowAtOnce) {
  {
    PrcWriter writer;
    writer.Bit(true).UnsignedInteger(0xFFFFFFFF).Bits(0, 10);
    // 1 + 37 + 10 bits make 48, so there is no padding and the 10 bits left below are exactly the
    // zeros behind the length.
    ASSERT_EQ(writer.BitCount() % 8, 0u);
    BitReader reader = Over(writer);
    EXPECT_THROW(ReadString(reader), file_error);
    EXPECT_EQ(reader.BitsLeft(), 10u);
  }
  {
    PrcWriter writer;
    // User data counts bits, not bytes; 37 + 11 again fills whole bytes.
    writer.UnsignedInteger(0xFFFFFFFF).Bits(0, 11);
    BitReader reader = Over(writer);
    EXPECT_THROW(SkipUserData(reader), file_error);
    EXPECT_EQ(reader.BitsLeft(), 11u);
  }
}

TEST(BitCoding, UserDataSkipsExactlyItsBits) {
  PrcWriter writer;
  // The 13 gives the number of bits that follow it. Both marker characters start off a byte
  // boundary, so a skip that is one bit out would garble them. A count of 0 takes a single bit and
  // has nothing behind it.
  writer.UnsignedInteger(13).Bits(0x1FFF, 13).Character(0x5A).UnsignedInteger(0).Character(0xC3);
  BitReader reader = Over(writer);
  SkipUserData(reader);
  EXPECT_EQ(reader.ReadCharacter(), 0x5A);
  SkipUserData(reader);
  EXPECT_EQ(reader.ReadCharacter(), 0xC3);
}

TEST(BitCoding, PeekLeavesThePositionAndUniqueIdReadsFourWords) {
  PrcWriter writer;
  writer.UnsignedInteger(77).UnsignedInteger(0).UnsignedInteger(0xFFFFFFFF).UnsignedInteger(5);
  BitReader reader = Over(writer);
  const uint64_t budget = reader.BitsLeft();
  // The peek must give the position back, because the unique id read next starts with this same
  // 77.
  EXPECT_EQ(PeekUnsignedInteger(reader), 77u);
  EXPECT_EQ(reader.BitsLeft(), budget);
  EXPECT_EQ(ReadUniqueId(reader), (UniqueId{77, 0, 0xFFFFFFFF, 5}));
}

TEST(BitCoding, WriteUnsignedIntegerPacksGroupsMostSignificantBitFirst) {
  struct Case {
    uint32_t value;
    std::vector<uint8_t> bytes;
    uint64_t bits;
  };
  // Bytes are zero-filled at the end while BitCount leaves the filling out. 256 keeps its zero low
  // group: 1 00000000 1 00000001 0 packs into 80 40 40.
  const Case cases[] = {
      {0, {0x00}, 1},
      {1, {0x80, 0x80}, 10},  // 1 0000000|1 0: the group's low bit opens the second byte
      {256, {0x80, 0x40, 0x40}, 19},
      {0xFFFFFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0xF0}, 37},
  };
  for (const Case& c : cases) {
    BitWriter writer;
    WriteUnsignedInteger(writer, c.value);
    EXPECT_EQ(writer.Bytes(), c.bytes) << c.value;
    EXPECT_EQ(writer.BitCount(), c.bits) << c.value;
  }
}

// Values of every group count written by both writers (the library's and the
// tests' own) and read back; the writers agree bit for bit.
TEST(BitCoding, IntegersRoundTripThroughBothWriters) {
  // A fixed seed gives the same values on each run, so a failure can be repeated.
  std::mt19937 random(37);
  std::vector<uint32_t> values = {0,      1,       0x7F,       0x80,       0xFF,       0x100,
                                  0xFFFF, 0x10000, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFE, 0xFFFFFFFF};
  // The random shift spreads the bit lengths; unshifted 32-bit values would nearly all need four
  // groups.
  for (int i = 0; i < 2000; ++i) values.push_back(random() >> (random() % 32));

  PrcWriter tests;
  BitWriter library;
  for (uint32_t value : values) {
    // The cast turns values from 0x80000000 up into negative ones, so 0xFFFFFFFF is also tested as
    // -1.
    tests.UnsignedInteger(value).Integer(static_cast<int32_t>(value));
    WriteUnsignedInteger(library, value);
  }
  BitReader reader = Over(tests);
  for (uint32_t value : values) {
    EXPECT_EQ(ReadUnsignedInteger(reader), value);
    EXPECT_EQ(ReadInteger(reader), static_cast<int32_t>(value));
  }

  // The first stream mixes in signed values, so comparing with the library's output takes a second
  // one holding the unsigned values alone.
  PrcWriter unsignedOnly;
  for (uint32_t value : values) unsignedOnly.UnsignedInteger(value);
  EXPECT_EQ(library.Bytes(), unsignedOnly.Bytes());
  EXPECT_EQ(library.BitCount(), unsignedOnly.BitCount());
}

TEST(BitCoding, FiveGroupsWrapIntoTheLowByte) {
  std::mt19937 random(5);
  for (int i = 0; i < 500; ++i) {
    uint8_t groups[5];
    for (uint8_t& group : groups) group = static_cast<uint8_t>(random());
    // The fifth group is ORed into the byte of the first, as in the table: 1 and 2 give 3.
    const uint32_t value = (uint32_t{groups[0]} | groups[4]) | uint32_t{groups[1]} << 8 |
                           uint32_t{groups[2]} << 16 | uint32_t{groups[3]} << 24;
    PrcWriter writer;
    writer.Groups(groups).Groups(groups);
    BitReader reader = Over(writer);
    EXPECT_EQ(ReadUnsignedInteger(reader), value);
    // With five groups the sign comes from bit 7 of the low byte and the upper three bytes are
    // lost: 0x12345685 reads as 0x85, which is -123.
    EXPECT_EQ(ReadInteger(reader), static_cast<int32_t>(value << 24) >> 24);
    // Five groups of 9 bits and the closing bit make 46, read twice: 92 of 96 bits, leaving 4.
    EXPECT_EQ(reader.BitsLeft(), writer.Bytes().size() * 8 - 92);
  }
}

TEST(BitCoding, StringsRoundTripWithAnyBytes) {
  const std::string texts[] = {"", std::string("\0\0", 2), "name", std::string(300, '\xFF')};
  PrcWriter writer;
  writer.Bit(true);  // out of byte alignment
  // An absent string follows each text. It reads as "" just like a present empty one, but has a
  // different length in bits. The 300-byte text needs a length of two groups.
  for (const std::string& text : texts) writer.String(text).AbsentString();
  BitReader reader = Over(writer);
  reader.ReadBit();
  for (const std::string& text : texts) {
    EXPECT_EQ(ReadString(reader), text);
    EXPECT_EQ(ReadString(reader), "");
  }
}

}  // namespace
}  // namespace prc::secondary
