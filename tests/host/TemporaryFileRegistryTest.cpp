// The host's numbered temporary files, and read-only file mappings.

#include "host/files/TemporaryFileRegistry.h"

#include <gtest/gtest.h>

#include <string>

#include "host/files/FileMappedToMemory.h"
#include "support/TestFiles.h"

namespace pympdf {
namespace {

// Makes one read of up to 64 bytes, so it suits short texts only. An empty file must still read
// successfully, with a count of 0.
std::string ReadAll(ZuvUtils::Stream& stream) {
  std::string text(64, '\0');
  size_t read = 0;
  EXPECT_TRUE(stream.Read(text.data(), text.size(), read));
  text.resize(read);
  return text;
}

TEST(TemporaryFileRegistry, NumbersNameTheirFilesUntilDeleted) {
  const uint32_t first = TMPCreateTmpFile();
  const uint32_t second = TMPCreateTmpFile();
  ASSERT_NE(first, 0u);
  ASSERT_NE(second, 0u);
  EXPECT_NE(first, second);
  ASSERT_TRUE(TMPAppendTmpFile(first, "%!", 2));
  // The second append goes after the first, so the file reads as the two joined.
  ASSERT_TRUE(TMPAppendTmpFile(first, "PS", 2));
  auto reading = TMPOpenTmpFile(first);
  ASSERT_NE(reading, nullptr);
  EXPECT_EQ(ReadAll(*reading), "%!PS");
  auto other = TMPOpenTmpFile(second);
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(ReadAll(*other), "");

  // The stream opened above is still held here; deleting must succeed all the same.
  EXPECT_TRUE(TMPDeleteTmpFile(first));
  EXPECT_EQ(TMPOpenTmpFile(first), nullptr);
  // Once deleted, a number stays refused: a second delete and an append both return false, and the
  // append does not create the file anew.
  EXPECT_FALSE(TMPDeleteTmpFile(first));
  EXPECT_FALSE(TMPAppendTmpFile(first, "x", 1));
  EXPECT_NE(TMPOpenTmpFile(second), nullptr) << "the other file stays";
  EXPECT_TRUE(TMPDeleteTmpFile(second));
  // 0 names no file: nothing to open, nothing to delete.
  EXPECT_EQ(TMPOpenTmpFile(0), nullptr);
  EXPECT_FALSE(TMPDeleteTmpFile(0));
  // Taken after both earlier files are gone, so a registry that gave out freed numbers again would
  // be caught here.
  const uint32_t third = TMPCreateTmpFile();
  EXPECT_GT(third, second) << "numbers are not reused";
  EXPECT_TRUE(TMPDeleteTmpFile(third));
}

TEST(FileMappedToMemory, MapsTheBytesOfRegularFilesOnly) {
  testing::ScratchDir dir;
  // The length is given because the fourth byte is zero; without it the string would end after
  // three bytes.
  testing::WriteFileBytes(dir / "a.bin", std::string("II*\0data", 8));
  testing::WriteFileBytes(dir / "empty.bin", "");
  FileMappedToMemory mapped;
  ASSERT_TRUE(mapped.OpenForRead(dir.Wide("a.bin")));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(mapped.Bytes().data()), mapped.Bytes().size()),
            std::string("II*\0data", 8));
  // Nothing to map, or nothing that may be mapped, leaves it empty.
  for (const std::u16string& path : {dir.Wide("empty.bin"), dir.Wide("missing.bin"),
                                     testing::WidePath(dir.path()), std::u16string()}) {
    // A fresh object for each path, so the empty view cannot be confused with the state left by
    // another path.
    FileMappedToMemory other;
    EXPECT_FALSE(other.OpenForRead(path));
    EXPECT_TRUE(other.Bytes().empty());
  }
}

}  // namespace
}  // namespace pympdf
