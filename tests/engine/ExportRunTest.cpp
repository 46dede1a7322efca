// Whole exports through the public API with the stand-in host.

#include <gtest/gtest.h>

#include <filesystem>

#include "support/ExportFixture.h"

namespace pympdf {
namespace {

using testing::ExportFixture;
using testing::kLetter;
using testing::QpdfCheckClean;

TEST(ExportRun, ThreePagesForEveryPlainVersion) {
  struct Case { int version; const char* header; };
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

// PDF/X and PDF/A need an output intent (and PDF/A-1b and PDF/X-4 XMP
// metadata), which this build does not write: such an export must fail
// cleanly rather than produce a file that claims a standard it misses.
TEST(ExportRun, StandardsThatNeedAnOutputIntentFailCleanly) {
  for (int version : {3, 4, 5, 11}) {
    ExportFixture fixture;
    fixture.AddDocument({kLetter});
    fixture.settings().SetPDFVersion(version);
    EXPECT_FALSE(fixture.Export()) << version;
    EXPECT_FALSE(std::filesystem::exists(fixture.output())) << version;
  }
}

// Linearization and the host's private page data have no writers in this
// build: an export that asks for either answers false and writes no file,
// rather than one that lacks what was asked for. The private data is a real
// file, so that nothing but the missing writer fails the run.
TEST(ExportRun, FeaturesWithoutWritersFailWithoutAFile) {
  struct Case { const char* name; void (*ask)(IPDFSettings&, const std::u16string& data); };
  const Case cases[] = {
      {"linearized", [](IPDFSettings& s, const std::u16string&) { s.SetLinearize(true); }},
      {"private page data",
       [](IPDFSettings& s, const std::u16string& data) { s.SetPrivateDataPath(data.c_str()); }},
  };
  for (const Case& c : cases) {
    ExportFixture fixture;
    fixture.AddDocument({kLetter, kLetter});
    testing::WriteFileBytes(fixture.dir / "private.ai", "%!PS-Adobe-3.0\n%%BeginProlog\n");
    c.ask(fixture.settings(), fixture.dir.Wide("private.ai"));
    EXPECT_FALSE(fixture.Export()) << c.name;
    EXPECT_FALSE(std::filesystem::exists(fixture.output())) << c.name;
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
  fixture.AddDocument({kLetter});
  testing::WriteFileBytes(fixture.output(), "precious");
  fixture.settings().SetLinearize(true);  // not part of this build: the run fails
  EXPECT_FALSE(fixture.Export());
  EXPECT_EQ(fixture.OutputBytes(), "precious");
}

}  // namespace
}  // namespace pympdf

namespace pympdf {
namespace {

// No data of an export stays in the temporary folder once the run is over,
// whether it succeeded or failed, even while the engine lives on.
TEST(ExportRun, PrivateTemporaryDirectoryGoesAfterEveryRun) {
  testing::ScratchDir temporary;
  const char* previous = std::getenv("TMPDIR");
  const std::string saved = previous ? previous : "";
  for (bool fail : {false, true}) {
    testing::ExportFixture fixture;
    fixture.AddDocument({testing::kLetter, testing::kLetter});
    fixture.settings().SetCompressText(true);
    if (fail) fixture.settings().SetLinearize(true);
    ::setenv("TMPDIR", temporary.path().c_str(), 1);
    EXPECT_EQ(fixture.Export(), !fail);
    if (previous) ::setenv("TMPDIR", saved.c_str(), 1);
    else ::unsetenv("TMPDIR");
    EXPECT_TRUE(std::filesystem::is_empty(temporary.path())) << "failed run: " << fail;
  }
}

}  // namespace
}  // namespace pympdf
