// The table directory reader on damaged and odd files.

#include "host/fonts/SfntDirectory.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace pympdf::host {
namespace {

// Appends the value high byte first, the byte order of sfnt files, so 44 becomes 00 00 00 2C. The
// shift must be signed: the loop ends when it drops from 0 to -8.
void Put32(std::vector<uint8_t>& bytes, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8)
    bytes.push_back(static_cast<uint8_t>(value >> shift));
}
void Put16(std::vector<uint8_t>& bytes, uint16_t value) {
  bytes.push_back(static_cast<uint8_t>(value >> 8));
  bytes.push_back(static_cast<uint8_t>(value));
}

constexpr uint32_t kHead = 0x68656164;
constexpr uint32_t kName = 0x6E616D65;

// A directory of (tag, offset, length) records.
std::vector<uint8_t> Directory(uint32_t version, std::initializer_list<SfntTableRecord> tables) {
  // The header takes 12 bytes and each record 16, so two records end at 44 and one at 28. Callers
  // work out their table offsets from these sums. The word after each tag is written as 0,
  // whatever the record passed in holds.
  std::vector<uint8_t> bytes;
  Put32(bytes, version);
  Put16(bytes, static_cast<uint16_t>(tables.size()));
  Put16(bytes, 0);
  Put16(bytes, 0);
  Put16(bytes, 0);
  for (const SfntTableRecord& t : tables) {
    Put32(bytes, t.tag);
    Put32(bytes, 0);
    Put32(bytes, t.offset);
    Put32(bytes, t.length);
  }
  return bytes;
}

TEST(SfntDirectory, ReadsWhatLiesWithinTheBytesAndNothingElse) {
  // The directory fills bytes 0 to 43, so the four bytes of kHead at 44 end exactly at the 48
  // bytes set below, while kName would need 40 + 1000 = 1040.
  std::vector<uint8_t> font = Directory(0x00010000, {{kHead, 0, 44, 4}, {kName, 0, 40, 1000}});
  font.resize(48, 0xAB);
  const auto directory = SfntDirectory::Parse(font, 0);
  ASSERT_TRUE(directory);
  EXPECT_FALSE(directory->IsCollection());
  // The size covers the header and records only, 12 + 2 * 16, not the tables after them.
  EXPECT_EQ(directory->Size(), 44u);
  EXPECT_EQ(directory->TableBytes(std::span<const uint8_t>(font), kHead).size(), 4u);
  // A table that runs past the end is absent, though its record is there.
  EXPECT_NE(directory->Find(kName), nullptr);
  EXPECT_TRUE(directory->TableBytes(std::span<const uint8_t>(font), kName).empty());

  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    uint32_t index;
  };
  std::vector<uint8_t> cut = font;
  // Thirty bytes hold the header and the first record, which ends at 28, but only two bytes of the
  // second.
  cut.resize(30);  // the records do not fit
  std::vector<uint8_t> notSfnt = Directory(0x12345678, {});
  std::vector<uint8_t> hugeCollection{'t', 't', 'c', 'f'};
  Put32(hugeCollection, 0x00010000);
  // In 32-bit arithmetic 12 + 4 * 0xFFFFFFFF wraps round to 8, which would seem to fit in these 16
  // bytes.
  Put32(hugeCollection, 0xFFFFFFFF);
  Put32(hugeCollection, 20);
  const Case refused[] = {
      {"records cut off", cut, 0},
      {"not an sfnt version", notSfnt, 0},
      {"a member of a font that is not a collection", font, 1},
      {"more members than the header can hold", hugeCollection, 0},
      {"fewer bytes than a header", {0, 1, 0, 0}, 0},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(SfntDirectory::Parse(c.bytes, c.index));
  }
}

TEST(SfntDirectory, CollectionMembersHaveTheirOwnDirectories) {
  std::vector<uint8_t> file{'t', 't', 'c', 'f'};
  Put32(file, 0x00010000);
  Put32(file, 2);
  // The collection header is 12 bytes plus two 4-byte offsets, so the first directory starts at 20
  // and the second, 28 bytes later, at 48. Both end by 76, where the two members share one
  // four-byte table; its offset counts from the start of the file, not of the member.
  Put32(file, 20);
  Put32(file, 20 + 28);
  const std::vector<uint8_t> first = Directory(0x00010000, {{kHead, 0, 76, 4}});
  const std::vector<uint8_t> second = Directory(0x4F54544F, {{kName, 0, 76, 4}});
  file.insert(file.end(), first.begin(), first.end());
  file.insert(file.end(), second.begin(), second.end());
  file.resize(80, 0);
  for (uint32_t index : {0u, 1u}) {
    const auto directory = SfntDirectory::Parse(file, index);
    ASSERT_TRUE(directory);
    EXPECT_TRUE(directory->IsCollection());
    EXPECT_EQ(directory->Offset(), index == 0 ? 20u : 48u);
    EXPECT_EQ(directory->Find(index == 0 ? kHead : kName) != nullptr, true);
    EXPECT_EQ(directory->Find(index == 0 ? kName : kHead), nullptr);
  }
  // Indexes count from 0, so 2 is the first one past the two members.
  EXPECT_FALSE(SfntDirectory::Parse(file, 2));
}

}  // namespace
}  // namespace pympdf::host
