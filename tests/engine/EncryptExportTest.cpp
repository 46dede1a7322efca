// Encrypted exports through the public API, judged by qpdf, poppler and
// mutool: every mode opens with either password and no other, decrypts to
// the pages of the plain export, and leaves no plain text on disk.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "host/system/RandomBytes.h"
#include "support/ExportFixture.h"

namespace pympdf {
namespace {

using testing::ExportFixture;
using testing::kLetter;
using testing::Quote;
using testing::RunCommand;

std::string Qpdf(const std::string& args, const std::filesystem::path& pdf) {
  return RunCommand("qpdf " + args + " " + Quote(pdf)).output;
}

// The decoded content of every page, as mutool reads it, with each graphics
// state it selects spelled out as the dictionary it names: a state's name
// follows its object number, which the encryption dictionary moves on by one.
std::string PageContents(const std::filesystem::path& pdf, int pages) {
  const std::regex selection("/(GS[0-9]+) gs");
  std::string all;
  for (int page = 1; page <= pages; ++page) {
    const std::string path = " pages/" + std::to_string(page);
    const std::string content =
        RunCommand("mutool show -b " + Quote(pdf) + path + "/Contents").output;
    auto last = content.cbegin();
    for (std::sregex_iterator it(content.begin(), content.end(), selection), end; it != end; ++it) {
      all.append(last, (*it)[0].first);
      const std::string state =
          RunCommand("mutool show " + Quote(pdf) + path + "/Resources/ExtGState/" + (*it)[1].str())
              .output;
      // Its entries in order: qpdf's decryption may write them in another.
      std::vector<std::string> entries;
      std::istringstream lines(state.substr(std::min(state.find('\n'), state.size())));
      for (std::string line; std::getline(lines, line);) entries.push_back(line);
      std::sort(entries.begin(), entries.end());
      for (const std::string& entry : entries) all += entry + "\n";
      all += " gs";
      last = (*it)[0].second;
    }
    all.append(last, content.cend());
  }
  return all;
}

std::shared_ptr<IPDFAppDocument> Describe(ExportFixture& fixture) {
  auto document = fixture.AddDocument({kLetter, kLetter, kLetter});
  fixture.engine->SetTitle(u"Gr\u00FC\u00DFe \u65E5\u672C");
  fixture.settings().SetAuthor(u"Ada");
  fixture.settings().SetSubject(u"Encrypted export");
  return document;
}

// The three pages, AES-256 with an open password.
void DescribeAes256(ExportFixture& fixture, const std::u16string& openPassword, int version = 8) {
  Describe(fixture);
  fixture.settings().SetPDFVersion(version);
  fixture.settings().SetEncryptionType(3);
  fixture.settings().SetOpenPassword(openPassword.c_str());
}

// Ghostscript opens the file with the password (UTF-8, as typed), processes
// its three pages and reports no error or warning.
::testing::AssertionResult GhostscriptOpens(const std::filesystem::path& pdf,
                                            const std::string& password) {
  const auto run =
      RunCommand("gs -dNOPAUSE -dBATCH -dSAFER -sDEVICE=nullpage -sPDFPassword=" + Quote(password) +
                 " " + Quote(pdf));
  const std::regex complaint("error|warning", std::regex::icase);
  if (run.exitCode == 0 && run.output.find("Processing pages 1 through 3.") != std::string::npos &&
      !std::regex_search(run.output, complaint))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "gs exit " << run.exitCode << ":\n" << run.output;
}

TEST(EncryptExport, EveryModeOpensWithItsPasswordsOnly) {
  ExportFixture reference;
  Describe(reference);
  ASSERT_TRUE(reference.Export());
  const std::string plainPages = PageContents(reference.output(), 3);
  ASSERT_NE(plainPages, "");

  struct Case {
    int mode;
    const char* r;
    const char* method;
  };
  const Case cases[] = {{0, "3", "RC4"}, {1, "3", "RC4"}, {2, "4", "AESv2"}, {3, "6", "AESv3"}};
  for (const Case& c : cases) {
    ExportFixture fixture;
    Describe(fixture);
    fixture.settings().SetPDFVersion(c.mode == 3 ? 8 : 1);
    fixture.settings().SetEncryptionType(c.mode);
    fixture.settings().SetOpenPassword(u"user");
    fixture.settings().SetPermissionsPassword(u"owner");
    fixture.settings().SetPrintPermission(2);
    fixture.settings().SetCopyPermission(true);
    fixture.settings().SetChangePermission(1);
    ASSERT_TRUE(fixture.Export()) << c.mode;
    const auto& out = fixture.output();
    EXPECT_EQ(fixture.OutputBytes().substr(0, 16),
              (c.mode == 3 ? "%PDF-1.7\r\n" : "%PDF-1.4\r\n") + std::string("%\xE2\xE3\xCF\xD3\r"))
        << c.mode;

    const std::string shown = Qpdf("--show-encryption --password=owner", out);
    EXPECT_NE(shown.find(std::string("R = ") + c.r + "\n"), std::string::npos) << c.mode << shown;
    EXPECT_NE(shown.find("P = -300\n"), std::string::npos) << c.mode << shown;
    EXPECT_NE(shown.find("Supplied password is owner password"), std::string::npos) << shown;
    if (c.mode >= 2) {
      EXPECT_NE(shown.find(std::string("stream encryption method: ") + c.method), std::string::npos)
          << shown;
    }
    const auto check = RunCommand("qpdf --check --password=user " + Quote(out));
    EXPECT_EQ(check.exitCode, 0) << c.mode << check.output;
    EXPECT_EQ(check.output.find("WARNING"), std::string::npos) << c.mode << check.output;
    EXPECT_NE(RunCommand("qpdf --check --password=wrong " + Quote(out)).exitCode, 0) << c.mode;
    EXPECT_NE(RunCommand("qpdf --check " + Quote(out)).exitCode, 0) << c.mode;

    const auto decrypted = fixture.dir / "decrypted.pdf";
    ASSERT_EQ(RunCommand("qpdf --password=user --decrypt " + Quote(out) + " " + Quote(decrypted))
                  .exitCode,
              0);
    EXPECT_EQ(PageContents(decrypted, 3), plainPages) << c.mode;
    const std::string info = RunCommand("pdfinfo " + Quote(decrypted)).output;
    EXPECT_NE(info.find("Gr\xC3\xBC\xC3\x9F"
                        "e \xE6\x97\xA5\xE6\x9C\xAC"),
              std::string::npos)
        << info;
    EXPECT_NE(info.find("Encrypted export"), std::string::npos) << info;

    const auto render = RunCommand("pdftoppm -upw user -r 10 -png -f 1 -l 1 " + Quote(out) + " " +
                                   Quote(fixture.dir / "page"));
    EXPECT_EQ(render.exitCode, 0) << c.mode << render.output;
    EXPECT_TRUE(std::filesystem::exists(fixture.dir / "page-1.png")) << c.mode;
  }
}

// Every string of an encrypted file is encrypted with its object's key, at
// every version and in every mode: qpdf decrypts each one into readable
// text (garbage would be binary or empty), and mupdf reads them without
// complaint.
TEST(EncryptExport, EveryStringDecryptsToItsText) {
  const std::regex stringValue("\"([ub]):((?:[^\"\\\\]|\\\\.)*)\"");
  for (const int version : {0, 1, 2, 6, 7, 8}) {
    for (int mode = 0; mode <= 3; ++mode) {
      const std::string which =
          "version " + std::to_string(version) + " mode " + std::to_string(mode);
      ExportFixture fixture;
      Describe(fixture);
      fixture.settings().SetPDFVersion(version);
      fixture.settings().SetEncryptionType(mode);
      fixture.settings().SetOpenPassword(u"user");
      ASSERT_TRUE(fixture.Export()) << which;

      const auto decrypted = fixture.dir / "decrypted.pdf";
      ASSERT_EQ(RunCommand("qpdf --password=user --decrypt " + Quote(fixture.output()) + " " +
                           Quote(decrypted))
                    .exitCode,
                0)
          << which;
      std::string json = RunCommand("qpdf --json " + Quote(decrypted)).output;
      json = json.substr(0, json.find("\"trailer\":"));  // the file identifier is binary
      std::vector<std::string> strings;
      for (std::sregex_iterator it(json.begin(), json.end(), stringValue), end; it != end; ++it) {
        const std::string text = (*it)[2];
        const bool readable =
            (*it)[1] == "u" && !text.empty() && std::none_of(text.begin(), text.end(), [](char c) {
              return static_cast<unsigned char>(c) < 0x20;
            });
        EXPECT_TRUE(readable) << which << ": " << it->str();
        strings.push_back(text);
      }
      EXPECT_NE(std::find(strings.begin(), strings.end(), "Encrypted export"), strings.end())
          << which;
      if (version >= 2) {
        EXPECT_NE(std::find(strings.begin(), strings.end(), "DefaultOC"), strings.end()) << which;
      }

      const auto shown = RunCommand("mutool show -p user " + Quote(fixture.output()) +
                                    " trailer/Root/OCProperties/D/Name trailer/Info");
      EXPECT_EQ(shown.output.find("invalid string"), std::string::npos) << which << shown.output;
      const auto drawn = RunCommand("mutool draw -p user -o /dev/null " + Quote(fixture.output()));
      EXPECT_EQ(drawn.output.find("invalid string"), std::string::npos) << which << drawn.output;
    }
  }
}

// Only an open password: every permission, and the owner password is the
// open password.
TEST(EncryptExport, OpenPasswordAloneGrantsEverything) {
  ExportFixture fixture;
  Describe(fixture);
  fixture.settings().SetEncryptionType(2);
  fixture.settings().SetOpenPassword(u"user");
  ASSERT_TRUE(fixture.Export());
  const std::string shown = Qpdf("--show-encryption --password=user", fixture.output());
  EXPECT_NE(shown.find("P = -4\n"), std::string::npos) << shown;
  EXPECT_NE(shown.find("Supplied password is owner password"), std::string::npos) << shown;
}

// The permission value from the settings: PDF 1.3 sets every upper bit.
TEST(EncryptExport, PermissionValueFromTheSettings) {
  struct Case {
    int version, print, change;
    bool copy;
    const char* p;
  };
  for (const Case c :
       {Case{0, 0, 0, false, "-64"}, Case{1, 1, 2, false, "-3604"}, Case{1, 0, 0, true, "-3376"}}) {
    ExportFixture fixture;
    Describe(fixture);
    fixture.settings().SetPDFVersion(c.version);
    fixture.settings().SetOpenPassword(u"user");
    fixture.settings().SetPermissionsPassword(u"owner");
    fixture.settings().SetPrintPermission(c.print);
    fixture.settings().SetChangePermission(c.change);
    fixture.settings().SetCopyPermission(c.copy);
    ASSERT_TRUE(fixture.Export());
    const std::string shown = Qpdf("--show-encryption --password=owner", fixture.output());
    EXPECT_NE(shown.find(std::string("P = ") + c.p + "\n"), std::string::npos) << c.p << shown;
  }
}

// Ghostscript opens AES-256 files with either password, and only with them,
// at every version: it processes every page and reports nothing.
TEST(EncryptExport, Aes256OpensInGhostscript) {
  for (const int version : {1, 2, 8}) {
    ExportFixture fixture;
    DescribeAes256(fixture, u"user", version);
    fixture.settings().SetPermissionsPassword(u"p\u00E4ssw\u00F6rd");
    ASSERT_TRUE(fixture.Export()) << version;
    EXPECT_TRUE(GhostscriptOpens(fixture.output(), "user")) << version;
    EXPECT_TRUE(GhostscriptOpens(fixture.output(), "p\xC3\xA4ssw\xC3\xB6rd")) << version;
    EXPECT_FALSE(GhostscriptOpens(fixture.output(), "wrong")) << version;
  }
}

// A password with a character Unicode 3.2 did not assign (an emoji) opens
// the AES-256 file in qpdf and in Ghostscript.
TEST(EncryptExport, EmojiPasswordOpensAes256) {
  ExportFixture fixture;
  DescribeAes256(fixture, u"key\U0001F600");
  ASSERT_TRUE(fixture.Export());
  const std::string password = "key\xF0\x9F\x98\x80";
  const auto check =
      RunCommand("qpdf --check --password=" + Quote(password) + " " + Quote(fixture.output()));
  EXPECT_EQ(check.exitCode, 0) << check.output;
  EXPECT_EQ(check.output.find("WARNING"), std::string::npos) << check.output;
  EXPECT_TRUE(GhostscriptOpens(fixture.output(), password));
  EXPECT_NE(RunCommand("qpdf --check --password=key " + Quote(fixture.output())).exitCode, 0);
}

// RC4 and AES-128 hold a password in PDFDocEncoding. One it cannot hold
// exactly fails the export and leaves the file at the path as it was, in
// place of a file that a stand-in such as "????" would open; one it can
// hold opens with what the user types. AES-256 holds any such password.
TEST(EncryptExport, PasswordsOutsidePdfDocEncodingAreRefused) {
  struct Case {
    int mode;
    std::u16string open, permissions;
    bool exported;
    const char* opensWith;  // UTF-8, as typed
  };
  const Case cases[] = {
      {0, u"\u6570\u636E\u5B89\u5168", u"", false, nullptr},
      {1, u"\u6570\u636E\u5B89\u5168", u"", false, nullptr},
      {2, u"\u6570\u636E\u5B89\u5168", u"", false, nullptr},
      {2, u"user", u"\u043F\u0430\u0440\u043E\u043B\u044C", false, nullptr},
      {0, u"user\U0001F600", u"", false, nullptr},
      // The cut after 32 characters does not hide a character it cannot hold.
      {0, std::u16string(32, u'a') + u"\u6570", u"", false, nullptr},
      {0, u"Gr\u00FC\u00DFe \u20AC", u"", true,
       "Gr\xC3\xBC\xC3\x9F"
       "e \xE2\x82\xAC"},
      {2, u"Gr\u00FC\u00DFe \u20AC", u"", true,
       "Gr\xC3\xBC\xC3\x9F"
       "e \xE2\x82\xAC"},
      {3, u"\u6570\u636E\u5B89\u5168", u"", true,
       "\xE6\x95\xB0\xE6\x8D\xAE\xE5\xAE\x89\xE5\x85\xA8"},
  };
  for (const Case& c : cases) {
    const std::string which = "case " + std::to_string(&c - cases);
    ExportFixture fixture;
    Describe(fixture);
    fixture.settings().SetEncryptionType(c.mode);
    fixture.settings().SetOpenPassword(c.open.c_str());
    fixture.settings().SetPermissionsPassword(c.permissions.c_str());
    testing::WriteFileBytes(fixture.output(), "an earlier file");
    EXPECT_EQ(fixture.Export(), c.exported) << which;
    if (!c.exported) {
      EXPECT_EQ(fixture.OutputBytes(), "an earlier file") << which;
      continue;
    }
    const auto opened =
        RunCommand("qpdf --check --password=" + Quote(c.opensWith) + " " + Quote(fixture.output()));
    EXPECT_EQ(opened.exitCode, 0) << which << opened.output;
    const auto standIn =
        RunCommand("qpdf --check --password=" + Quote("????") + " " + Quote(fixture.output()));
    EXPECT_NE(standIn.exitCode, 0) << which;
  }
}

// Readers hash the whole password in AES-256 (up to 127 bytes), so a long
// password must not be cut to 32 characters there.
TEST(EncryptExport, FortyCharacterPasswordOpensAes256) {
  const std::string forty = "abcdefghijklmnopqrstuvwxyz0123456789ABCD";
  ExportFixture fixture;
  DescribeAes256(fixture, std::u16string(forty.begin(), forty.end()));
  ASSERT_TRUE(fixture.Export());
  const auto ok = RunCommand("qpdf --check --password=" + forty + " " + Quote(fixture.output()));
  EXPECT_EQ(ok.exitCode, 0) << ok.output;
  EXPECT_NE(
      RunCommand("qpdf --check --password=" + forty.substr(0, 32) + " " + Quote(fixture.output()))
          .exitCode,
      0);
}

// Without random bytes there are no keys: the run fails and leaves no file.
TEST(EncryptExport, NoKeysFailTheExport) {
  ExportFixture fixture;
  DescribeAes256(fixture, u"user");
  ZuvUtils::RandomBytes::SetSourceForTesting([](std::span<uint8_t>) { return false; });
  const bool exported = fixture.Export();
  ZuvUtils::RandomBytes::SetSourceForTesting(nullptr);
  EXPECT_FALSE(exported);
  EXPECT_FALSE(std::filesystem::exists(fixture.output()));
}

// The stream data of an export lives in a private temporary directory in
// the clear; none of it may stay once the run is over, whatever its
// outcome, and the directory goes with the engine.
TEST(EncryptExport, NoPlainTextStaysInTemporaryFiles) {
  testing::ScratchDir tmp;
  const char* previous = std::getenv("TMPDIR");
  const std::string saved = previous ? previous : "";
  setenv("TMPDIR", tmp.path().c_str(), 1);
  const auto leftovers = [&] {
    std::vector<std::string> found;
    // The fixture's own scratch folders are made there too.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(tmp.path()))
      if (entry.path().string().find("/pympdf-") != std::string::npos && !entry.is_directory())
        found.push_back(entry.path().string());
    return found;
  };
  struct Case {
    const char* name;
    int cancelAt;
    bool fail;
  };
  for (const Case c :
       {Case{"done", 0, false}, Case{"cancelled", 1, false}, Case{"failed", 0, true}}) {
    {
      ExportFixture fixture;
      const auto document = Describe(fixture);
      fixture.settings().SetEncryptionType(2);
      fixture.settings().SetOpenPassword(u"user");
      // A page the document does not describe fails the run after its
      // first pages were written.
      if (c.fail) document->SetPageCount(4);
      testing::RecordingProgress progress(c.cancelAt);
      const bool exported = fixture.Export(&progress);
      // A cancel answers true, like a finished run.
      EXPECT_EQ(exported, !c.fail) << c.name;
      EXPECT_EQ(leftovers(), std::vector<std::string>{}) << c.name;
    }
    for (const auto& entry : std::filesystem::directory_iterator(tmp.path()))
      EXPECT_EQ(entry.path().filename().string().rfind("pympdf-", 0), std::string::npos) << c.name;
  }
  if (previous) setenv("TMPDIR", saved.c_str(), 1);
  else unsetenv("TMPDIR");
}

}  // namespace
}  // namespace pympdf
