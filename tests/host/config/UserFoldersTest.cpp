/*
 * Checks where the user's documents and configuration folders are found, and how paths are split
 * and joined. The fixture supplies a home and a configuration folder; its tests write
 * user-dirs.dirs there or change XDG_CONFIG_HOME, then compare the answer as UTF-8. The path tests
 * work on plain strings and need no fixture.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "host/config/UserProfileConfigDir.h"
#include "host/files/SystemIOPath.h"
#include "host/text/ZuvString.h"
#include "support/SettingsTestSupport.h"
#include "support/TestFiles.h"

namespace pympdf {
namespace {

using ZuvPlatform::ToUtf8;

class UserFoldersTest : public ::testing::Test {
 protected:
  testing::SettingsHome home_;
};

TEST_F(UserFoldersTest, DocumentsFolderFollowsUserDirs) {
  const std::string home = home_.Home().string();
  const std::filesystem::path dirs = home_.ConfigHome() / "user-dirs.dirs";
  // The last row holds no usable entry: a relative path is not accepted, and the music folder's
  // line is not taken for the documents one, so the default under the home folder applies.
  const struct {
    const char* file;  // null: no user-dirs.dirs
    std::string expected;
  } cases[] = {
      {nullptr, home + "/Documents"},
      {"# comment\nXDG_DOCUMENTS_DIR=\"$HOME/Papiere\"\n", home + "/Papiere"},
      {"XDG_DOCUMENTS_DIR=\"/srv/docs\"\n", "/srv/docs"},
      {"XDG_DOCUMENTS_DIR=\"relative\"\nXDG_MUSIC_DIR=\"$HOME/Music\"\n", home + "/Documents"},
  };
  for (const auto& c : cases) {
    // Clears the row before, so that the null row really runs without the file.
    std::filesystem::remove(dirs);
    if (c.file) testing::WriteFileBytes(dirs, c.file);
    // The file must be read anew on each call; an answer kept from the first row would fail the
    // second.
    EXPECT_EQ(ToUtf8(SystemIO::Path::GetDocumentsFolder()), c.expected);
  }
}

TEST_F(UserFoldersTest, ConfigFolderIsMadePrivate) {
  EXPECT_EQ(ToUtf8(GetUserProfileConfigDir()), (home_.ConfigHome() / "pympdf").string());
  // A relative XDG_CONFIG_HOME is ignored; missing parents are made too.
  ::setenv("XDG_CONFIG_HOME", "relative/config", 1);
  const std::filesystem::path expected = home_.Home() / ".config" / "pympdf";
  EXPECT_EQ(ToUtf8(GetUserProfileConfigDir()), expected.string());
  EXPECT_EQ(std::filesystem::status(expected).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_all);
}

TEST(SystemIOPathTest, FileNameParts) {
  using SystemIO::Path;
  EXPECT_EQ(Path::GetFileName(u"/a/b.cdr"), u"b.cdr");
  EXPECT_EQ(Path::GetFileName(u"/a/"), u"");
  // Only the last extension goes, so ".v2" stays.
  EXPECT_EQ(Path::GetFileNameWithoutExtension(u"/a/Spring catalogue.v2.pdf"),
            u"Spring catalogue.v2");
  // A dot at the very start begins no extension.
  EXPECT_EQ(Path::GetFileNameWithoutExtension(u"/a/.profile"), u".profile");
  EXPECT_EQ(Path::GetFileNameWithoutExtension(u"/a/Grüße"), u"Grüße");
  EXPECT_EQ(Path::GetFolderName(u"/a/b.cdr"), u"/a");
  EXPECT_EQ(Path::GetFolderName(u"b.cdr"), u"");
  EXPECT_EQ(Path::ReplaceExtension(u"b.cdr", u".pdf"), u"b.pdf");
  EXPECT_EQ(Path::ReplaceExtension(u"b", u".pdf"), u"b.pdf");
  EXPECT_EQ(Path::Combine(u"/a", u"b.pdf"), u"/a/b.pdf");
  // No slash is added after an empty folder, which would turn a relative name into an absolute
  // path.
  EXPECT_EQ(Path::Combine(u"", u"b.pdf"), u"b.pdf");
  EXPECT_EQ(Path::Combine(u"/a/", u"ä.pdf"), u"/a/ä.pdf");
}

}  // namespace
}  // namespace pympdf
