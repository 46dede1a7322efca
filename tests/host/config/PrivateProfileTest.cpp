/*
 * Pins down how INI files are read and rewritten: each test puts exact bytes in a scratch folder,
 * calls the profile functions with a UTF-16 path, and compares the value returned or what is left
 * on disk. Reads fall back to a default passed by the caller. Writes report success as a bool; a
 * null key asks to delete the section, a null value to delete the key. The later tests stage
 * links, special files, odd names and other users' files, and check that a refused write changes
 * nothing.
 */
#include "host/config/PrivateProfile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <set>

#include "host/text/ZuvString.h"
#include "support/SettingsTestSupport.h"
#include "support/TestFiles.h"

namespace pympdf {
namespace {

using std::filesystem::perms;
using testing::ReadFileBytes;
using testing::WidePath;
using testing::WriteFileBytes;
using ZuvPlatform::ToUtf8;

class PrivateProfileTest : public ::testing::Test {
 protected:
  // Only builds the name: the file exists once Write or Set has made it, which the missing-file
  // checks rely on.
  std::filesystem::path File() const { return dir_ / "test.ini"; }
  std::u16string Path() const { return WidePath(File()); }
  void Write(const std::string& bytes) const { WriteFileBytes(File(), bytes); }
  std::string Read() const { return ReadFileBytes(File()); }
  bool Set(std::u16string_view section, std::u16string_view key, std::u16string_view value) {
    return WritePrivateProfileStringW(section, key, value, Path());
  }
  // Gives a sorted set, because the order in which a directory is iterated is unspecified and must
  // not matter to a comparison.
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
  // An empty path counts as a missing file.
  EXPECT_EQ(GetPrivateProfileStringW(u"A", u"k", u"dflt", u""), u"dflt");

  // From here on the file exists, so a default can only come from the section or the key not being
  // found.
  Write("[A]\nk=v\n");
  EXPECT_EQ(GetPrivateProfileStringW(u"B", u"k", u"dflt", Path()), u"dflt");
  EXPECT_EQ(GetPrivateProfileStringW(u"A", u"other", u"dflt", Path()), u"dflt");
  EXPECT_EQ(GetPrivateProfileIntW(u"B", u"k", -3, Path()), -3);
}

TEST_F(PrivateProfileTest, EmptyValueIsEmptyTextButTheIntegerDefault) {
  // Both keys are present, so the text default must not apply: trimming the blanks after "="
  // leaves an empty string. An integer has no digits to read there, and the caller's 7 comes back.
  Write("[A]\nk=\nblank =   \n");
  EXPECT_EQ(GetPrivateProfileStringW(u"A", u"k", u"dflt", Path()), u"");
  EXPECT_EQ(GetPrivateProfileStringW(u"A", u"blank", u"dflt", Path()), u"");
  EXPECT_EQ(GetPrivateProfileIntW(u"A", u"k", 7, Path()), 7);
  EXPECT_EQ(GetPrivateProfileIntW(u"A", u"blank", 7, Path()), 7);
}

TEST_F(PrivateProfileTest, IntegersParseSignAndLeadingDigits) {
  // The default passed below is 99, which no row expects, so falling back to it cannot pass. Text
  // without digits, such as "ab" or "-", gives 0, unlike an empty value. Reading stops at the
  // first character that is no digit ("12ab" is 12), a leading zero does not mean octal ("0031" is
  // 31, not 25), and values out of range are held at the limits of int instead of wrapping.
  const struct {
    const char* text;
    int expected;
  } cases[] = {
      {"12", 12},
      {"12ab", 12},
      {"-7", -7},
      {"+3", 3},
      {"ab", 0},
      {"-", 0},
      {" 42  ", 42},
      {"0031", 31},
      {"99999999999", INT_MAX},
      {"-99999999999", INT_MIN},
      {"2147483647", INT_MAX},
      {"-2147483648", INT_MIN},
  };
  for (const auto& c : cases) {
    Write(std::string("[A]\nk=") + c.text + "\n");
    EXPECT_EQ(GetPrivateProfileIntW(u"A", u"k", 99, Path()), c.expected) << c.text;
  }
}

TEST_F(PrivateProfileTest, NamesMatchWithoutCaseAndListInFileOrder) {
  // The bytes begin with a UTF-8 byte order mark and the lines end in CR LF; neither may get into
  // a name or value. "[Hidden]" stands behind a semicolon, so it is a comment and is absent from
  // the list of sections.
  Write(
      "\xEF\xBB\xBF[Zeta]\r\nKey=one\r\n; [Hidden]\r\n[alpha]\r\nX = two words "
      "\r\n[Ärger]\r\nk=3\r\n");
  EXPECT_EQ(GetPrivateProfileStringW(u"ZETA", u"key", u"", Path()), u"one");
  EXPECT_EQ(GetPrivateProfileStringW(u"Alpha", u"x", u"", Path()), u"two words");
  // Matching without case goes beyond ASCII: the file's "Ärger" is found as "äRGER".
  EXPECT_EQ(GetPrivateProfileIntW(u"äRGER", u"K", 0, Path()), 3);
  EXPECT_EQ(GetPrivateProfileSectionNamesW(Path()),
            (std::vector<std::u16string>{u"Zeta", u"alpha", u"Ärger"}));
}

TEST_F(PrivateProfileTest, WritingKeepsEveryOtherLine) {
  Write("; settings\n[A]\nfirst=1\nsecond=2\n\n[B]\n# note\nx=1\n");
  EXPECT_TRUE(Set(u"a", u"SECOND", u"20"));  // in place, whatever the case
  EXPECT_TRUE(Set(u"A", u"third", u"3"));  // appended to its section
  EXPECT_TRUE(Set(u"C", u"new", u"value"));  // new section at the end
  // The third key goes in before the blank line that ends [A], not after it. The replaced key
  // takes the caller's spelling, SECOND, while the header stays "[A]" although the call said "a".
  EXPECT_EQ(Read(),
            "; settings\n[A]\nfirst=1\nSECOND=20\nthird=3\n\n[B]\n# note\nx=1\n"
            "[C]\nnew=value\n");
  // No temporary file is left behind; the lock file stays.
  EXPECT_EQ(FilesInFolder(), (std::set<std::string>{"test.ini", "test.ini.lock"}));
}

TEST_F(PrivateProfileTest, CrLfFilesStayCrLf) {
  Write("[A]\r\nk=1\r\n");
  // The added line takes the line ending the file already uses; a bare "\n" would leave a mix of
  // both.
  EXPECT_TRUE(Set(u"A", u"j", u"2"));
  EXPECT_EQ(Read(), "[A]\r\nk=1\r\nj=2\r\n");
}

TEST_F(PrivateProfileTest, DeletingSectionsAndKeys) {
  // Nothing to delete: success, and no file is made.
  EXPECT_TRUE(WritePrivateProfileStringW(u"Gone", std::nullopt, std::nullopt, Path()));
  EXPECT_FALSE(std::filesystem::exists(File()));

  Write("[A]\nk=1\n[B]\nk=2\nj=3\n[C]\nk=4\n");
  // A null key removes the header and the keys under it. A null value removes just the key, so [C]
  // stays as an empty section.
  EXPECT_TRUE(WritePrivateProfileStringW(u"b", std::nullopt, std::nullopt, Path()));
  EXPECT_TRUE(WritePrivateProfileStringW(u"C", u"k", std::nullopt, Path()));
  EXPECT_TRUE(WritePrivateProfileStringW(u"Missing", std::nullopt, std::nullopt, Path()));
  EXPECT_EQ(Read(), "[A]\nk=1\n[C]\n");

  // Every copy goes, so that no older value comes back.
  Write("[A]\nk=1\nj=0\nK=2\n[B]\nk=9\n[a]\nk=3\n");
  // The copies are k and K in the first [A], and k in the later [a], which counts as the same
  // section. [B] is another section and keeps its k.
  EXPECT_TRUE(WritePrivateProfileStringW(u"A", u"k", std::nullopt, Path()));
  EXPECT_EQ(GetPrivateProfileStringW(u"A", u"k", u"gone", Path()), u"gone");
  EXPECT_EQ(Read(), "[A]\nj=0\n[B]\nk=9\n[a]\n");
}

// Blanks at either end would be trimmed away on reading, and a value in
// quotes would lose them: such values are written in quotes.
TEST_F(PrivateProfileTest, EveryValueReadsBackAsWritten) {
  // One key is overwritten again and again, so each value must also fully replace the last. The
  // default "none" is not in the list, so a lost key cannot pass for a match.
  for (const char16_t* value :
       {u"plain", u"", u" lead", u"trail ", u"\t both \t", u"   ", u"\"quoted\"", u"\"\"", u"\"",
        u"\"open", u"a \"b\" c", u" \"x\" "}) {
    ASSERT_TRUE(Set(u"A", u"k", value)) << ToUtf8(value);
    EXPECT_EQ(GetPrivateProfileStringW(u"A", u"k", u"none", Path()), value) << ToUtf8(value);
  }
  ASSERT_TRUE(Set(u"A", u"k", u" 12 "));
  EXPECT_EQ(Read(), "[A]\nk=\" 12 \"\n");
  // The quotes are no part of the number: with them and the blanks gone, 12 is left. Parsing from
  // the quote itself would give 0.
  EXPECT_EQ(GetPrivateProfileIntW(u"A", u"k", 0, Path()), 12);
}

TEST_F(PrivateProfileTest, CreatesTheFileButNotItsFolder) {
  EXPECT_TRUE(Set(u"A", u"k", u"1"));
  EXPECT_EQ(Read(), "[A]\nk=1\n");
  const std::u16string inMissingFolder = WidePath(dir_ / "missing" / "x.ini");
  EXPECT_FALSE(WritePrivateProfileStringW(u"A", u"k", u"1", inMissingFolder));
  // Catches a write that fails but has already made the folder.
  EXPECT_FALSE(std::filesystem::exists(dir_ / "missing"));
}

// As root the file is first given to another user, which it must stay.
TEST_F(PrivateProfileTest, RewriteKeepsTheFileModeAndOwner) {
  Write("[A]\nk=1\n");
  // This is 0640. A file created with 0666 under a umask of 022 would have 0644, so a rewrite
  // through a new file that did not carry the mode over shows up.
  const perms mode = perms::owner_read | perms::owner_write | perms::group_read;
  std::filesystem::permissions(File(), mode);
  // Only root may give a file away; for anyone else the owner stays the same and the chown below
  // changes nothing. A group of -1 leaves the group alone.
  const uid_t owner = ::geteuid() == 0 ? 65534 : ::geteuid();
  ASSERT_EQ(::chown(File().c_str(), owner, static_cast<gid_t>(-1)), 0);
  EXPECT_TRUE(Set(u"A", u"k", u"2"));
  EXPECT_EQ(std::filesystem::status(File()).permissions() & perms::all, mode);
  // std::filesystem does not report owners, hence the plain stat.
  struct stat info {};
  ASSERT_EQ(::stat(File().c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, owner);
}

// What lstat shows of a path: its type, mode, link target and content.
std::string Describe(const std::filesystem::path& path) {
  struct stat info {};
  // lstat does not follow links, so a link replaced by a regular file gives another text. The mode
  // holds the file type as well as the permission bits.
  if (::lstat(path.c_str(), &info) != 0) return "missing";
  std::string text = std::to_string(info.st_mode);
  if (S_ISLNK(info.st_mode)) text += " -> " + std::filesystem::read_symlink(path).string();
  // Only regular files are read: opening a FIFO for reading would block until a writer came.
  if (S_ISREG(info.st_mode)) text += " " + ReadFileBytes(path);
  return text;
}

// Whoever runs the test, root included: none of these may be replaced, and
// reading never blocks.
TEST_F(PrivateProfileTest, ReadOnlyLinkedAwayOrSpecialFilesAreNotRewritten) {
  const auto readOnly = [](const std::filesystem::path& path, perms mode) {
    // The content goes in first, since an ordinary user could not write it once the mode is
    // read-only.
    WriteFileBytes(path, "[A]\nk=1\n");
    std::filesystem::permissions(path, mode);
  };
  const struct {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    // What a read of k in [A] gives: "1" where a regular file can be reached, otherwise the
    // default.
    const char16_t* reads;
  } cases[] = {
      {"read-only",
       [&](const auto& p) {
         readOnly(p, perms::owner_read | perms::group_read | perms::others_read);
       },
       u"1"},
      {"owner-read-only", [&](const auto& p) { readOnly(p, perms::owner_read); }, u"1"},
      {"link to a read-only file",
       [&](const auto& p) {
         readOnly(dir_ / "target.ini", perms::owner_read);
         // The target is relative, so it is looked up in the folder that holds the link.
         std::filesystem::create_symlink("target.ini", p);
       },
       u"1"},
      {"dangling link", [](const auto& p) { std::filesystem::create_symlink("nowhere.ini", p); },
       u"none"},
      {"FIFO", [](const auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, u"none"},
      {"folder", [](const auto& p) { std::filesystem::create_directory(p); }, u"none"},
  };
  for (const auto& c : cases) {
    const std::filesystem::path path = dir_ / c.name;
    c.make(path);
    const std::string before = Describe(path);
    const std::u16string wide = WidePath(path);
    EXPECT_EQ(GetPrivateProfileStringW(u"A", u"k", u"none", wide), c.reads) << c.name;
    // Root can normally open a file for writing whatever its mode, so the refusal cannot rest on a
    // failed open alone.
    EXPECT_FALSE(WritePrivateProfileStringW(u"A", u"k", u"2", wide)) << c.name;
    // Deleting from a file that does not exist succeeds, but a dangling link is refused even for
    // that.
    EXPECT_FALSE(WritePrivateProfileStringW(u"A", std::nullopt, std::nullopt, wide)) << c.name;
    EXPECT_EQ(Describe(path), before) << c.name;
  }
  // A write through the dangling link would have created this file.
  EXPECT_FALSE(std::filesystem::exists(dir_ / "nowhere.ini"));
}

TEST_F(PrivateProfileTest, LinkedFileIsUpdatedWhereTheLinkPoints) {
  std::filesystem::create_directory(dir_ / "store");
  WriteFileBytes(dir_ / "store" / "real.ini", "[A]\nk=1\n");
  std::filesystem::permissions(dir_ / "store" / "real.ini", perms::owner_read | perms::owner_write);
  std::filesystem::create_symlink("store/real.ini", File());
  EXPECT_TRUE(Set(u"A", u"k", u"2"));
  // Renaming a new file over test.ini would have replaced the link and left real.ini at k=1.
  EXPECT_EQ(std::filesystem::read_symlink(File()), "store/real.ini");
  EXPECT_EQ(ReadFileBytes(dir_ / "store" / "real.ini"), "[A]\nk=2\n");
  // status follows the link, so this is the mode of real.ini.
  EXPECT_EQ(std::filesystem::status(File()).permissions() & perms::all,
            perms::owner_read | perms::owner_write);
}

// A folder the user may write into would let a rewrite replace a file the
// user may not write.
TEST_F(PrivateProfileTest, AnotherUsersFileIsNotReplaced) {
  if (::geteuid() != 0) GTEST_SKIP() << "staging another user's file needs root";
  const testing::UnprivilegedFolder folder(testing::FolderAccess::Writable);
  folder.Stage("x.ini", "[A]\nk=1\n");
  // Mode 0644 lets the other user read the file but not write it, so the read inside must still
  // give "1".
  std::filesystem::permissions(folder / "x.ini", perms::owner_read | perms::owner_write |
                                                     perms::group_read | perms::others_read);
  const std::u16string path = WidePath(folder / "x.ini");
  const std::string before = Describe(folder / "x.ini");
  const auto result = testing::RunUnprivileged([&] {
    return GetPrivateProfileStringW(u"A", u"k", u"", path) == u"1" &&
           !WritePrivateProfileStringW(u"A", u"k", u"2", path);
  });
  // No value means the checks did not run without privileges; false would mean that they ran and
  // failed.
  ASSERT_TRUE(result.has_value()) << "cannot drop privileges here";
  EXPECT_TRUE(*result);
  EXPECT_EQ(Describe(folder / "x.ini"), before);
}

// Deleting under a refused name is refused too: a file written by hand can
// hold such a section ("[a[b]" reads as "a[b").
TEST_F(PrivateProfileTest, RefusesNamesAndValuesThatWouldNotReadBack) {
  Write("[A]\nk=1\n[a[b]\nk=2\n");
  const std::string before = Read();
  const std::optional<std::u16string_view> none;
  // Such names and values would change their meaning on reading: "A]\n[Config" opens a second
  // section, ";k" is a comment, "k=v" splits at its own "=", outer blanks are trimmed, and a line
  // break in a value starts another key. The name with a null character is given its length, as
  // the literal alone would end at "k". The last four rows are deletes.
  const struct {
    std::u16string_view section;
    std::optional<std::u16string_view> key, value;
  } refused[] = {
      {u"A]\n[Config", u"k", u"1"},
      {u"[A", u"k", u"1"},
      {u"A ", u"k", u"1"},
      {u" A", u"k", u"1"},
      {u"", u"k", u"1"},
      {u"A", u"k=v", u"1"},
      {u"A", u";k", u"1"},
      {u"A", u"k", u"1\r\nPathname=/etc"},
      {u"A", std::u16string_view(u"k\0x", 3), u"1"},
      {u"a[b", u"k", none},
      {u"a[b", none, none},
      {u"A", u"k=v", none},
      {u" A", none, none},
  };
  for (const auto& c : refused) {
    // For the deletes, too, false shows a refusal: a name that is merely absent gives true.
    EXPECT_FALSE(WritePrivateProfileStringW(c.section, c.key, c.value, Path()))
        << ToUtf8(c.section) << "/" << ToUtf8(c.key.value_or(u"-"));
  }
  // Reading is less strict than writing: the refused name still finds its section.
  EXPECT_EQ(GetPrivateProfileStringW(u"a[b", u"k", u"", Path()), u"2");
  EXPECT_EQ(Read(), before);
}

TEST_F(PrivateProfileTest, Utf8NamesAndValuesSurviveARoundTrip) {
  // The characters take one to four bytes in UTF-8. The emoji is two units in UTF-16, which must
  // become one four-byte sequence.
  const std::u16string section = u"Style Grüße – 日本語 😀";
  EXPECT_TRUE(Set(section, u"Ключ", u"значение"));
  EXPECT_EQ(GetPrivateProfileSectionNamesW(Path()), std::vector<std::u16string>{section});
  EXPECT_EQ(GetPrivateProfileStringW(section, u"ключ", u"", Path()), u"значение");
  EXPECT_EQ(Read(), "[" + ZuvPlatform::ToUtf8(section) + "]\n" +
                        ZuvPlatform::ToUtf8(u"Ключ=значение") + "\n");
}

TEST_F(PrivateProfileTest, ReadOnlyFolderRefusesWritesAndKeepsTheFile) {
  const testing::UnprivilegedFolder folder(testing::FolderAccess::ReadOnly);
  const std::u16string path = WidePath(folder / "x.ini");
  const std::string before = Describe(folder / "x.ini");
  // The folder is examined after the refused write: an empty one shows that no temporary or lock
  // file was left either.
  const auto result = testing::RunUnprivileged([&] {
    return !WritePrivateProfileStringW(u"A", u"k", u"1", path) &&
           !std::filesystem::exists(folder / "x.ini") && std::filesystem::is_empty(folder.path());
  });
  if (!result) GTEST_SKIP() << "cannot run as an ordinary user here";
  EXPECT_TRUE(*result);
}

}  // namespace
}  // namespace pympdf
