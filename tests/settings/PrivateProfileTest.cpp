/*
 * Exercises reading, writing and deleting INI entries against real files in a scratch folder. Most
 * tests write raw bytes, call the profile functions on that path, then compare either the value
 * read back or the exact bytes left on disk. The byte comparisons pin what a caller cannot see
 * through the readers: line endings, comments, the order of lines and the spelling of names.
 * Refused writes must return false and leave the file as it was.
 */
#include "host/PrivateProfile.h"

#include <climits>
#include <filesystem>
#include <set>

#include <gtest/gtest.h>

#include "host/ZuvString.h"
#include "support/SettingsTestSupport.h"
#include "support/TestFiles.h"

namespace pympdf {
namespace {

using testing::ReadFileBytes;
using testing::WidePath;
using testing::WriteFileBytes;

class PrivateProfileTest : public ::testing::Test {
 protected:
  std::filesystem::path File() const { return dir_ / "test.ini"; }
  std::u16string Path() const { return WidePath(File()); }
  void Write(const std::string& bytes) const { WriteFileBytes(File(), bytes); }
  std::string Read() const { return ReadFileBytes(File()); }
  // Sets a value and cannot delete: a deletion passes std::nullopt for the key or the value, so
  // those tests call WritePrivateProfileStringW directly.
  bool Set(std::u16string_view section, std::u16string_view key, std::u16string_view value) {
    return WritePrivateProfileStringW(section, key, value, Path());
  }
  // Returns a set because directory iteration has no defined order.
  std::set<std::string> FilesInFolder() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path()))
      names.insert(entry.path().filename().string());
    return names;
  }

  testing::ScratchDir dir_;
};

TEST_F(PrivateProfileTest, MissingFileSectionOrKeyGivesTheDefault) {
  EXPECT_EQ(GetPrivateProfileStringW(u"A", u"k", u"dflt", Path()), u"dflt");
  EXPECT_EQ(GetPrivateProfileIntW(u"A", u"k", 42, Path()), 42);
  EXPECT_TRUE(GetPrivateProfileSectionNamesW(Path()).empty());
  // An empty path is handled like a missing file, not as an error.
  EXPECT_EQ(GetPrivateProfileStringW(u"A", u"k", u"dflt", u""), u"dflt");

  Write("[A]\nk=v\n");
  EXPECT_EQ(GetPrivateProfileStringW(u"B", u"k", u"dflt", Path()), u"dflt");
  EXPECT_EQ(GetPrivateProfileStringW(u"A", u"other", u"dflt", Path()), u"dflt");
  EXPECT_EQ(GetPrivateProfileIntW(u"B", u"k", -3, Path()), -3);
}

TEST_F(PrivateProfileTest, EmptyValueIsEmptyTextButTheIntegerDefault) {
  Write("[A]\nk=\nblank =   \n");
  EXPECT_EQ(GetPrivateProfileStringW(u"A", u"k", u"dflt", Path()), u"");
  EXPECT_EQ(GetPrivateProfileStringW(u"A", u"blank", u"dflt", Path()), u"");
  // A present but blank value gives the default 7 here, whereas text without leading digits, such
  // as "ab", gives 0 in the next test.
  EXPECT_EQ(GetPrivateProfileIntW(u"A", u"k", 7, Path()), 7);
  EXPECT_EQ(GetPrivateProfileIntW(u"A", u"blank", 7, Path()), 7);
}

TEST_F(PrivateProfileTest, IntegersParseSignAndLeadingDigits) {
  const struct {
    const char* text;
    int expected;
  } cases[] = {
      {"12", 12},       {"12ab", 12},      {"-7", -7},
      {"+3", 3},        {"ab", 0},         {"-", 0},
      {" 42  ", 42},    {"0031", 31},      {"99999999999", INT_MAX},
      {"-99999999999", INT_MIN}, {"2147483647", INT_MAX}, {"-2147483648", INT_MIN},
  };
  for (const auto& c : cases) {
    // The default passed below is 99, which no row expects, so a wrong fall back to the default
    // shows up. Out-of-range text saturates: "99999999999" gives INT_MAX instead of wrapping.
    Write(std::string("[A]\nk=") + c.text + "\n");
    EXPECT_EQ(GetPrivateProfileIntW(u"A", u"k", 99, Path()), c.expected) << c.text;
  }
}

TEST_F(PrivateProfileTest, NamesMatchWithoutCaseAndListInFileOrder) {
  // The byte order mark must not become part of the first section name, and the bracketed text
  // after the semicolon must not count as a section. The blanks around "two words" are trimmed.
  Write("\xEF\xBB\xBF[Zeta]\r\nKey=one\r\n; [Hidden]\r\n[alpha]\r\nX = two words \r\n[Ärger]\r\nk=3\r\n");
  EXPECT_EQ(GetPrivateProfileStringW(u"ZETA", u"key", u"", Path()), u"one");
  EXPECT_EQ(GetPrivateProfileStringW(u"Alpha", u"x", u"", Path()), u"two words");
  // Case folding has to reach beyond ASCII: "äRGER" finds [Ärger].
  EXPECT_EQ(GetPrivateProfileIntW(u"äRGER", u"K", 0, Path()), 3);
  EXPECT_EQ(GetPrivateProfileSectionNamesW(Path()),
            (std::vector<std::u16string>{u"Zeta", u"alpha", u"Ärger"}));
}

TEST_F(PrivateProfileTest, WritingKeepsEveryOtherLine) {
  Write("; settings\n[A]\nfirst=1\nsecond=2\n\n[B]\n# note\nx=1\n");
  EXPECT_TRUE(Set(u"a", u"SECOND", u"20"));     // in place, whatever the case
  EXPECT_TRUE(Set(u"A", u"third", u"3"));       // appended to its section
  EXPECT_TRUE(Set(u"C", u"new", u"value"));     // new section at the end
  // The replaced line takes the key spelling of the call, SECOND, while the header [A] keeps its
  // own. The third key goes after the last entry of its section, before the blank line.
  EXPECT_EQ(Read(),
            "; settings\n[A]\nfirst=1\nSECOND=20\nthird=3\n\n[B]\n# note\nx=1\n"
            "[C]\nnew=value\n");
  // No temporary file is left behind; the lock file stays.
  EXPECT_EQ(FilesInFolder(), (std::set<std::string>{"test.ini", "test.ini.lock"}));
}

TEST_F(PrivateProfileTest, CrLfFilesStayCrLf) {
  Write("[A]\r\nk=1\r\n");
  EXPECT_TRUE(Set(u"A", u"j", u"2"));
  EXPECT_EQ(Read(), "[A]\r\nk=1\r\nj=2\r\n");
}

TEST_F(PrivateProfileTest, DeletingSectionsAndKeys) {
  // Nothing to delete: success, and no file is made.
  EXPECT_TRUE(WritePrivateProfileStringW(u"Gone", std::nullopt, std::nullopt, Path()));
  EXPECT_FALSE(std::filesystem::exists(File()));

  Write("[A]\nk=1\n[B]\nk=2\nj=3\n[C]\nk=4\n");
  EXPECT_TRUE(WritePrivateProfileStringW(u"b", std::nullopt, std::nullopt, Path()));
  // Removing the last key leaves the bare [C] header behind, while removing section B takes both
  // of its keys along.
  EXPECT_TRUE(WritePrivateProfileStringW(u"C", u"k", std::nullopt, Path()));
  EXPECT_TRUE(WritePrivateProfileStringW(u"Missing", std::nullopt, std::nullopt, Path()));
  EXPECT_EQ(Read(), "[A]\nk=1\n[C]\n");
}

TEST_F(PrivateProfileTest, CreatesTheFileButNotItsFolder) {
  EXPECT_TRUE(Set(u"A", u"k", u"1"));
  EXPECT_EQ(Read(), "[A]\nk=1\n");
  const std::u16string inMissingFolder = WidePath(dir_ / "missing" / "x.ini");
  EXPECT_FALSE(WritePrivateProfileStringW(u"A", u"k", u"1", inMissingFolder));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "missing"));
}

TEST_F(PrivateProfileTest, RewriteKeepsTheFileMode) {
  Write("[A]\nk=1\n");
  // Sets mode 0640, so a replacement file created with default permissions would be noticed.
  std::filesystem::permissions(File(), std::filesystem::perms::owner_read |
                                           std::filesystem::perms::owner_write |
                                           std::filesystem::perms::group_read);
  EXPECT_TRUE(Set(u"A", u"k", u"2"));
  EXPECT_EQ(std::filesystem::status(File()).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                std::filesystem::perms::group_read);
}

TEST_F(PrivateProfileTest, RefusesNamesAndValuesThatWouldNotReadBack) {
  Write("[A]\nk=1\n");
  const std::string before = Read();
  // Written out raw, this name would break into two lines and open a [Config] section.
  EXPECT_FALSE(Set(u"A]\n[Config", u"k", u"1"));
  EXPECT_FALSE(Set(u"[A", u"k", u"1"));
  // Readers trim outer blanks, so a name that ends in one could not be found again.
  EXPECT_FALSE(Set(u"A ", u"k", u"1"));
  EXPECT_FALSE(Set(u" A", u"k", u"1"));
  EXPECT_FALSE(Set(u"", u"k", u"1"));
  // The line would split at the first equals sign, giving key "k" and value "v=1".
  EXPECT_FALSE(Set(u"A", u"k=v", u"1"));
  EXPECT_FALSE(Set(u"A", u";k", u"1"));
  EXPECT_FALSE(Set(u"A", u"k", u"1\r\nPathname=/etc"));
  // The explicit length of 3 keeps the embedded NUL in the view; a plain literal would end at "k".
  EXPECT_FALSE(Set(u"A", std::u16string_view(u"k\0x", 3), u"1"));
  EXPECT_EQ(Read(), before);
}

TEST_F(PrivateProfileTest, Utf8NamesAndValuesSurviveARoundTrip) {
  const std::u16string section = u"Style Grüße – 日本語 😀";
  EXPECT_TRUE(Set(section, u"Ключ", u"значение"));
  EXPECT_EQ(GetPrivateProfileSectionNamesW(Path()), std::vector<std::u16string>{section});
  // Looks up the key in lower case although it was stored with a capital, so folding covers
  // Cyrillic too.
  EXPECT_EQ(GetPrivateProfileStringW(section, u"ключ", u"", Path()), u"значение");
  EXPECT_EQ(Read(), "[" + ZuvPlatform::ToUtf8(section) + "]\n" +
                        ZuvPlatform::ToUtf8(u"Ключ=значение") + "\n");
}

TEST_F(PrivateProfileTest, ReadOnlyFolderRefusesWritesAndKeepsTheFile) {
  const testing::UnprivilegedFolder folder(testing::FolderAccess::ReadOnly);
  const std::u16string path = WidePath(folder / "x.ini");
  // The result is empty when the check could not be run, which is a skip and not a failure. The
  // folder must stay empty, so even a leftover lock file would fail the test.
  const auto result = testing::RunUnprivileged([&] {
    return !WritePrivateProfileStringW(u"A", u"k", u"1", path) &&
           !std::filesystem::exists(folder / "x.ini") &&
           std::filesystem::is_empty(folder.path());
  });
  if (!result) GTEST_SKIP() << "cannot run as an ordinary user here";
  EXPECT_TRUE(*result);
}

}  // namespace
}  // namespace pympdf
