/*
 * Tests the file wrapper that PDF output goes through, and the temporary files built on it. The
 * central rule is the error latch: after a real failure every further operation is refused, so a
 * caller may check once at the end, while reaching the end of a file does not count as failure.
 * Other cases cover exact formatting, line reading, whole-file copies and the size limit. The
 * temporary-file tests check that no data stays on disk, whether the files are unnamed or named,
 * even after an exception.
 */
#include "pdf/file/WPDFFile.h"

#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <functional>
#include <stdexcept>

#include "pdf/file/WPDFTempFile.h"
#include "support/TempDataFolder.h"
#include "support/TestFiles.h"

namespace pympdf {
namespace {

using testing::ReadFileBytes;
using testing::ScratchDir;
using testing::WriteFileBytes;

TEST(WPDFFile, LatchedErrorRefusesEveryLaterOperation) {
  ScratchDir dir;
  // One entry for each operation that must honour the latch; an operation added to the class
  // belongs here too.
  const std::vector<std::pair<const char*, std::function<bool(WPDFFile&)>>> operations = {
      {"Write", [](WPDFFile& f) { return f.Write("x"); }},
      {"Printf", [](WPDFFile& f) { return f.Printf("%i", 1); }},
      {"ReadLine",
       [](WPDFFile& f) {
         std::u16string s;
         return f.ReadLine(s);
       }},
      {"Read",
       [](WPDFFile& f) {
         char b[4];
         uint64_t n;
         return f.Read(b, 4, n);
       }},
      {"Seek", [](WPDFFile& f) { return f.Seek(0, 0); }},
      {"Rewind", [](WPDFFile& f) { return f.Rewind(); }},
      {"GetPosition",
       [](WPDFFile& f) {
         uint32_t p;
         return f.GetPosition(p);
       }},
      {"CopyTo",
       [&](WPDFFile& f) {
         WPDFFile sink;
         // The sink itself is sound, so a refusal can come only from the latched source.
         sink.Create(dir.Wide("sink"));
         return f.CopyTo(&sink);
       }},
  };
  for (const auto& [name, operation] : operations) {
    // A new file for each entry, so that every operation meets a latch set by the same failed
    // seek.
    WPDFFile file;
    ASSERT_TRUE(file.Create(dir.Wide("latched")));
    ASSERT_TRUE(file.Write("abc"));
    // A failed seek is a real failure and latches the flag.
    EXPECT_FALSE(file.Seek(-100, 0)) << name;
    EXPECT_FALSE(file.IsOK()) << name;
    EXPECT_FALSE(operation(file)) << name;
  }
}

TEST(WPDFFile, CreateFailureThenSuccess) {
  ScratchDir dir;
  WPDFFile file;
  // Create does not make missing parent folders.
  EXPECT_FALSE(file.Create(dir.Wide("missing/folder/out.pdf")));
  EXPECT_FALSE(file.IsOK());
  EXPECT_TRUE(file.Path().empty());
  // A successful Create clears the failure left by the earlier one, so the same object can be used
  // again.
  EXPECT_TRUE(file.Create(dir.Wide("out.pdf")));
  EXPECT_TRUE(file.IsOK());
  // A second create while open is refused and changes nothing.
  EXPECT_FALSE(file.Create(dir.Wide("other.pdf")));
  EXPECT_EQ(file.Path(), dir.Wide("out.pdf"));
  EXPECT_FALSE(std::filesystem::exists(dir / "other.pdf"));
}

TEST(WPDFFile, FormattedWritesAreExactAndUnbounded) {
  ScratchDir dir;
  // Long enough to overrun a modest fixed formatting buffer.
  const std::string longName(3000, 'N');
  {
    WPDFFile file;
    ASSERT_TRUE(file.Create(dir.Wide("f")));
    // German uses a decimal comma, which would corrupt PDF numbers. The call returns null where
    // the locale is not installed, and the test then runs without it.
    const char* german = std::setlocale(LC_ALL, "de_DE.UTF-8");
    // Negative zero keeps its sign: the expected text is -0.0000.
    EXPECT_TRUE(file.Printf("%.4f %.4f re\r\n", -0.0, 612.0));
    EXPECT_TRUE(file.Printf("/%s\r\n", longName));
    EXPECT_TRUE(file.Printf("%i %i obj\r\n", 7, 0));
    if (german) std::setlocale(LC_ALL, "C");
    EXPECT_TRUE(file.Close());
  }
  EXPECT_EQ(ReadFileBytes(dir / "f"), "-0.0000 612.0000 re\r\n/" + longName + "\r\n7 0 obj\r\n");
}

TEST(WPDFFile, ReadLineSplitsAtCrLfAndFormFeed) {
  ScratchDir dir;
  // The leading CR LF yields no empty line, the vertical tab stays inside its line, and the last
  // line has no end of its own.
  WriteFileBytes(dir / "lines", "\r\nab\vc\r\nd");
  WPDFFile file;
  ASSERT_TRUE(file.OpenForReadWrite(dir.Wide("lines")));
  std::u16string line;
  ASSERT_TRUE(file.ReadLine(line));
  // The CR LF pair comes back as a single line feed, and the unterminated last line gets one as
  // well.
  EXPECT_EQ(line, u"ab\vc\n");
  ASSERT_TRUE(file.ReadLine(line));
  EXPECT_EQ(line, u"d\n");
  EXPECT_FALSE(file.ReadLine(line));
  EXPECT_TRUE(file.IsOK());  // the end of the file is not a failure
}

TEST(WPDFFile, CopyToCopiesWholeFileFromStart) {
  ScratchDir dir;
  // Around the copy's block of 1 MiB, too.
  for (size_t size : {size_t{0}, size_t{100}, size_t{8192}, size_t{1} << 20, (size_t{1} << 20) + 1,
                      (size_t{3} << 20) - 1}) {
    std::string data(size, '\0');
    // Neighbouring bytes differ, and as 7 is odd the pattern repeats only after 256 bytes, so
    // small shifts in the copy show up.
    for (size_t i = 0; i < size; ++i) data[i] = static_cast<char>(i * 7);
    WriteFileBytes(dir / "src", data);
    WPDFFile source, destination;
    ASSERT_TRUE(source.OpenForReadWrite(dir.Wide("src")));
    ASSERT_TRUE(source.Seek(0, 2));  // the copy must rewind first
    ASSERT_TRUE(destination.Create(dir.Wide("dst")));
    // The copy has to go in after what the destination already holds, not over it.
    ASSERT_TRUE(destination.Write("head"));
    EXPECT_TRUE(source.CopyTo(&destination)) << size;
    ASSERT_TRUE(destination.Close());
    EXPECT_EQ(ReadFileBytes(dir / "dst"), "head" + data) << size;
  }
}

TEST(WPDFFile, FailedSourceLatchesTheDestination) {
  ScratchDir dir;
  WPDFFile source, destination;
  ASSERT_TRUE(source.Create(dir.Wide("src")));
  // Sets the flag directly, without an operation having failed.
  source.LatchError();
  ASSERT_TRUE(destination.Create(dir.Wide("dst")));
  EXPECT_FALSE(source.CopyTo(&destination));
  // The destination now lacks data it was meant to receive, so it must not go on to report
  // success.
  EXPECT_FALSE(destination.IsOK());
}

TEST(WPDFFile, GrowingPastTheOffsetRangeFails) {
  ScratchDir dir;
  WPDFFile file;
  ASSERT_TRUE(file.Create(dir.Wide("big")));
  // A sparse file: the position is what matters, not the bytes.
  ASSERT_TRUE(file.Seek(static_cast<int64_t>(WPDFFile::kMaxFileSize) - 4, 0));
  // Four bytes from four below the limit end exactly on it, which is still allowed; one byte more
  // is refused.
  EXPECT_TRUE(file.Write("1234"));
  uint32_t position = 0;
  ASSERT_TRUE(file.GetPosition(position));
  EXPECT_EQ(position, WPDFFile::kMaxFileSize);
  EXPECT_FALSE(file.Write("5"));
  EXPECT_FALSE(file.IsOK());
}

// Where the system has unnamed files, temporary data never has a name on
// disk: a killed run can leave none of it. Parking keeps such a file open.
TEST(WPDFTempFile, UnnamedFileHasNoNameOnDisk) {
  testing::TempDataFolder temporary;
  // Unnamed files depend on the file system, so the test is skipped where there are none.
  if (!testing::HasUnnamedFiles(temporary.path()))
    GTEST_SKIP() << "the file system here has no unnamed files (O_TMPFILE)";
  {
    WPDFTempFile file;
    ASSERT_TRUE(file.CreateUnique());
    EXPECT_FALSE(file.IsNamed());
    ASSERT_TRUE(file.Write("secret data"));
    // The text written after unparking must follow the earlier text, so parking has to preserve
    // the contents and the position.
    ASSERT_TRUE(file.Park());
    ASSERT_TRUE(file.Unpark());
    ASSERT_TRUE(file.Write(", more"));
    // Checked while the file is still open and holds data, when a named file would be visible.
    EXPECT_TRUE(temporary.IsEmpty());
    std::string back(32, '\0');
    uint64_t got = 0;
    ASSERT_TRUE(file.Rewind() && file.Read(back.data(), back.size(), got));
    // The buffer is larger than the 17 bytes stored, so the read comes back short and got gives
    // the real length.
    EXPECT_EQ(back.substr(0, got), "secret data, more");
  }
  EXPECT_TRUE(temporary.IsEmpty());
}

// The named files of the fallback, in the run's private directory.
TEST(WPDFTempFile, RemovedOnReleaseKeptWhenDetached) {
  testing::TempDataFolder temporary(testing::TempFiles::Named);
  std::u16string kept, removed;
  {
    WPDFTempFile b;
    ASSERT_TRUE(b.CreateUnique());
    // Copied because the path is needed after the file object is gone.
    kept = b.Path();
    b.SetDeleteOnDestroy(false);
    const std::string utf8(kept.begin(), kept.end());
    // Only the owner may read or write the file; group and others get nothing.
    EXPECT_EQ(std::filesystem::status(utf8).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    {
      // The inner file ends first, while the outer one still holds the shared directory, so its
      // removal is seen separately from the directory's.
      WPDFTempFile a;
      ASSERT_TRUE(a.CreateUnique());
      EXPECT_NE(a.Path(), b.Path());
      removed = a.Path();
    }
    EXPECT_TRUE(std::filesystem::exists(std::string(kept.begin(), kept.end())));
    EXPECT_FALSE(std::filesystem::exists(std::string(removed.begin(), removed.end())));
  }
  // Once no one holds the run's directory it goes, detached files and all.
  const std::filesystem::path keptPath(std::string(kept.begin(), kept.end()));
  EXPECT_FALSE(std::filesystem::exists(keptPath));
  EXPECT_FALSE(std::filesystem::exists(keptPath.parent_path()));
}

TEST(WPDFTempFile, RemovedAfterAnException) {
  testing::TempDataFolder temporary(testing::TempFiles::Named);
  std::filesystem::path directory;
  try {
    WPDFTempFile file;
    ASSERT_TRUE(file.CreateUnique());
    ASSERT_TRUE(file.Write("secret"));
    directory =
        std::filesystem::path(std::string(file.Path().begin(), file.Path().end())).parent_path();
    // Unwinding destroys the file before the handler runs, so its destructor alone has to clean
    // up.
    throw std::runtime_error("export failed");
  } catch (const std::runtime_error&) {
  }
  // An empty path does not exist either, so without this the next check could pass with nothing
  // tested.
  EXPECT_FALSE(directory.empty());
  EXPECT_FALSE(std::filesystem::exists(directory));
}

}  // namespace
}  // namespace pympdf
