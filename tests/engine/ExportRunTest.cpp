// Whole exports through the public API with the stand-in host.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>

#include "pympdf/PortDriver.h"
#include "support/ExportFixture.h"
#include "support/PdfInspect.h"
#include "support/TempDataFolder.h"

namespace pympdf {
namespace {

// Every umask call of the process, counted by the definition below, which
// stands in for the C library's.
std::atomic<int> umaskCalls{0};

}  // namespace
}  // namespace pympdf

extern "C" mode_t umask(mode_t mask) {
  ++pympdf::umaskCalls;
  return static_cast<mode_t>(::syscall(SYS_umask, mask));
}

namespace pympdf {
namespace {

using testing::ExportFixture;
using testing::kLetter;
using testing::QpdfCheckClean;

mode_t ModeOf(const std::filesystem::path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// The umask is the process's: changing it even for a moment gives files
// that other threads create meanwhile the wrong mode. A new output file
// takes the mode the umask gives, without the export touching the mask.
TEST(ExportRun, NewFileTakesTheUmaskUntouched) {
  for (const mode_t mask : {mode_t{022}, mode_t{027}, mode_t{077}}) {
    const mode_t previous = ::umask(mask);
    ExportFixture fixture;
    fixture.AddDocument({kLetter});
    const int callsBefore = umaskCalls;
    EXPECT_TRUE(fixture.Export()) << std::oct << mask;
    EXPECT_EQ(umaskCalls, callsBefore) << std::oct << mask;
    EXPECT_EQ(ModeOf(fixture.output()), 0666 & ~mask) << std::oct << mask;
    ::umask(previous);
  }
}

// What stands at the output path: only a regular file its user may write
// is replaced, keeping its permissions (through a link, the file the link
// points to); anything else fails the export and stays as it was.
TEST(ExportRun, OnlyAWritableRegularFileIsReplaced) {
  namespace fs = std::filesystem;
  enum class Kind { None, File, Fifo, Device, Folder, Link, DanglingLink };
  struct Case {
    const char* name;
    Kind kind;
    mode_t mode;
    bool replaced;
  };
  const Case cases[] = {
      {"nothing", Kind::None, 0644, true},
      {"file 0644", Kind::File, 0644, true},
      {"file 0600", Kind::File, 0600, true},
      {"file 0640", Kind::File, 0640, true},
      {"file 0444", Kind::File, 0444, false},
      {"file 0400", Kind::File, 0400, false},
      {"FIFO", Kind::Fifo, 0644, false},
      {"device", Kind::Device, 0666, false},
      {"folder", Kind::Folder, 0755, false},
      {"link to a file 0600", Kind::Link, 0600, true},
      {"link to nowhere", Kind::DanglingLink, 0, false},
  };
  const mode_t previousMask = ::umask(022);
  for (const Case& c : cases) {
    ExportFixture fixture;
    fixture.AddDocument({kLetter});
    const fs::path out = fixture.output();
    const fs::path real = fixture.dir / "real.pdf";  // where a link points
    switch (c.kind) {
      case Kind::None:
        break;
      case Kind::File:
        testing::WriteFileBytes(out, "old");
        break;
      case Kind::Fifo:
        ASSERT_EQ(::mkfifo(out.c_str(), c.mode), 0);
        break;
      case Kind::Device:
        // A device node of its own where the system allows one, else a link to one.
        if (::mknod(out.c_str(), S_IFCHR | c.mode, makedev(1, 3)) != 0)
          fs::create_symlink("/dev/null", out);
        break;
      case Kind::Folder:
        fs::create_directory(out);
        break;
      case Kind::Link:
        testing::WriteFileBytes(real, "old");
        fs::create_symlink(real, out);
        break;
      case Kind::DanglingLink:
        fs::create_symlink(real, out);
        break;
    }
    const fs::path file = c.kind == Kind::Link ? real : out;
    if (c.kind == Kind::File || c.kind == Kind::Link) ::chmod(file.c_str(), c.mode);
    const fs::file_type typeBefore = fs::symlink_status(out).type();
    const size_t entriesBefore = std::distance(fs::directory_iterator(fixture.dir.path()), {});

    EXPECT_EQ(fixture.Export(), c.replaced) << c.name;
    EXPECT_EQ(std::distance(fs::directory_iterator(fixture.dir.path()), {}),
              static_cast<long>(c.kind == Kind::None ? 1 : entriesBefore))
        << c.name << ": nothing left beside it";
    if (c.kind != Kind::None) {
      EXPECT_EQ(fs::symlink_status(out).type(), typeBefore) << c.name;
    }
    if (c.replaced) {
      EXPECT_TRUE(QpdfCheckClean(file)) << c.name;
      EXPECT_EQ(ModeOf(file), c.mode) << c.name;
    } else if (c.kind == Kind::File) {
      EXPECT_EQ(testing::ReadFileBytes(file), "old") << c.name;
      EXPECT_EQ(ModeOf(file), c.mode) << c.name;
    }
  }
  ::umask(previousMask);
}

// A file the exporting user may not write stays, even in a folder where the
// user could rename over it.
TEST(ExportRun, FileOfAnotherUserStays) {
  ExportFixture fixture;
  fixture.AddDocument({kLetter});
  const std::filesystem::path folder = fixture.dir / "shared";
  std::filesystem::create_directory(folder);
  ::chmod(fixture.dir.path().c_str(), 0755);
  ::chmod(folder.c_str(), 0777);
  testing::WriteFileBytes(folder / "out.pdf", "old");
  ::chmod((folder / "out.pdf").c_str(), 0644);
  fixture.settings().SetOutputFile(testing::WidePath(folder / "out.pdf").c_str());
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to give the file to another user";
  const auto refused = testing::RunUnprivileged([&] { return !fixture.Export(); });
  if (!refused.has_value()) GTEST_SKIP() << "cannot drop privileges here";
  EXPECT_TRUE(*refused);
  EXPECT_EQ(testing::ReadFileBytes(folder / "out.pdf"), "old");
}

TEST(ExportRun, ThreePagesForEveryPlainVersion) {
  struct Case {
    int version;
    const char* header;
  };
  const Case cases[] = {{0, "%PDF-1.3"}, {1, "%PDF-1.4"}, {2, "%PDF-1.5"},
                        {6, "%PDF-1.7"}, {7, "%PDF-1.7"}, {8, "%PDF-1.7"}};
  for (const Case& c : cases) {
    ExportFixture fixture;
    fixture.AddDocument({kLetter, kLetter, kLetter});
    fixture.settings().SetPDFVersion(c.version);
    ASSERT_TRUE(fixture.Export()) << c.version;
    EXPECT_TRUE(QpdfCheckClean(fixture.output())) << c.version;
    EXPECT_EQ(fixture.OutputBytes().substr(0, 8), c.header) << c.version;
    EXPECT_EQ(fixture.PdfInfoPageCount(), 3) << c.version;
  }
}

TEST(ExportRun, UnwritableFolderFailsAndKeepsTheExistingFile) {
  ExportFixture fixture;
  fixture.AddDocument({kLetter});
  testing::WriteFileBytes(fixture.output(), "precious");
  const testing::UnprivilegedFolder folder(testing::FolderAccess::ReadOnly);
  folder.Stage("out.pdf", "old");
  fixture.settings().SetOutputFile(testing::WidePath(folder / "out.pdf").c_str());
  const auto result = testing::RunUnprivileged([&] { return !fixture.Export(); });
  ASSERT_TRUE(result.has_value()) << "cannot drop privileges here";
  EXPECT_TRUE(*result);
  EXPECT_EQ(testing::ReadFileBytes(folder / "out.pdf"), "old");
}

TEST(ExportRun, MissingFolderFailsWithoutCreatingAnything) {
  ExportFixture fixture;
  fixture.AddDocument({kLetter});
  fixture.settings().SetOutputFile(testing::WidePath(fixture.dir / "missing" / "out.pdf").c_str());
  EXPECT_FALSE(fixture.Export());
  EXPECT_FALSE(std::filesystem::exists(fixture.dir / "missing"));
}

TEST(ExportRun, ExceptionLeavesNoFileAndReachesTheHost) {
  ExportFixture fixture;
  fixture.AddDocument({kLetter});
  testing::WriteFileBytes(fixture.output(), "precious");
  fixture.settings().SetEncryptionType(7);
  EXPECT_THROW(fixture.Export(), std::invalid_argument);
  EXPECT_EQ(fixture.OutputBytes(), "precious");
  for (const auto& entry : std::filesystem::directory_iterator(fixture.dir.path()))
    EXPECT_EQ(entry.path().filename().string().find(".partial"), std::string::npos);
}

TEST(ExportRun, FailedRunNeverDeletesWhatWasThere) {
  ExportFixture fixture;
  // The second page has no size: the run fails once the first is written.
  fixture.AddDocument({kLetter})->SetPageCount(2);
  testing::WriteFileBytes(fixture.output(), "precious");
  EXPECT_FALSE(fixture.Export());
  EXPECT_EQ(fixture.OutputBytes(), "precious");
}

}  // namespace
}  // namespace pympdf

namespace pympdf {
namespace {

// No data of an export stays in the temporary folder once the run is over,
// whether it succeeded or failed, even while the engine lives on: neither
// with unnamed files nor with the named ones of the fallback, whose private
// directory goes with the run.
TEST(ExportRun, NoTemporaryDataStaysAfterARun) {
  for (const auto files : {testing::TempFiles::Unnamed, testing::TempFiles::Named}) {
    for (bool fail : {false, true}) {
      testing::ExportFixture fixture;
      testing::TempDataFolder temporary(files);
      const auto document = fixture.AddDocument({testing::kLetter, testing::kLetter});
      fixture.settings().SetCompressText(true);
      if (fail) document->SetPageCount(3);  // a page of no size fails the run
      EXPECT_EQ(fixture.Export(), !fail);
      EXPECT_TRUE(temporary.IsEmpty()) << "failed run: " << fail;
    }
  }
}

// Where the file systems have no unnamed files, the output is a named file
// beside the target until it takes the target's place: the same pages, the
// replaced file's permissions, nothing left beside it.
TEST(ExportRun, NamedFilesWhereThereAreNoUnnamedOnes) {
  std::vector<std::vector<std::string>> contents;
  for (const auto files : {testing::TempFiles::Unnamed, testing::TempFiles::Named}) {
    testing::ExportFixture fixture;
    testing::TempDataFolder temporary(files);
    if (!testing::HasUnnamedFiles(temporary.path()) ||
        !testing::HasUnnamedFiles(fixture.dir.path()))
      GTEST_SKIP() << "the file system here has no unnamed files (O_TMPFILE) to compare with";
    fixture.AddDocument({testing::kLetter, testing::kA4Landscape});
    fixture.settings().SetCompressText(true);
    const bool named = files == testing::TempFiles::Named;
    bool namedWhileDrawn = !named;
    fixture.calls.drawPage = [&](void* port, int32_t page) {
      // Only the fallback's files have names while the run lasts.
      const auto beside =
          std::distance(std::filesystem::directory_iterator(fixture.dir.path()), {});
      namedWhileDrawn = (beside == 2 && temporary.FileCount() > 0) == named;
      PymCrv::PolycurveT square;
      square.Rectangle({-100000 * page, 100000, 100000, -100000});
      const RUV_FILL gray = RUV_FILL::Uniform(CLR_COLORSPEC::MakeGRAY(128));
      DISPATTRIB attributes;
      attributes.fill = &gray;
      PortDriver(port).DrawPolycurve(attributes, square);
    };
    testing::WriteFileBytes(fixture.output(), "old");
    ::chmod(fixture.output().c_str(), 0600);
    ASSERT_TRUE(fixture.Export());
    EXPECT_TRUE(namedWhileDrawn) << "named: " << named;
    EXPECT_TRUE(QpdfCheckClean(fixture.output()));
    EXPECT_EQ(ModeOf(fixture.output()), 0600u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(fixture.dir.path()), {}), 1);
    EXPECT_TRUE(temporary.IsEmpty());
    contents.push_back(testing::PageContents(fixture.output()));
  }
  EXPECT_EQ(contents[0].size(), 2u);
  EXPECT_EQ(contents[0], contents[1]);
}

}  // namespace
}  // namespace pympdf
