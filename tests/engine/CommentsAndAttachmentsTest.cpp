// The host's notes and ink, and the files the settings attach, in whole
// exports as qpdf, poppler's pdfdetach and pikepdf read them.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "pympdf/HostComment.h"
#include "pympdf/PortDriver.h"
#include "support/ExportFixture.h"
#include "support/TestFiles.h"

namespace pympdf {
namespace {

namespace fs = std::filesystem;
using testing::ExportFixture;
using testing::kLetter;
using testing::Quote;
using testing::RunCommand;

// One fact a line: each annotation of the first page, then each attached
// file under its key, then whether the catalog names any.
constexpr const char* kReport = R"(
import sys, pikepdf
pdf = pikepdf.open(sys.argv[1])
annots = list(pdf.pages[0].obj.get('/Annots', []))
for a in annots:
    line = [str(a.Subtype)[1:], str(a.get('/Contents', '')), 'F=%s' % a.get('/F', '-')]
    if '/IRT' in a:
        line.append('answers#%d' % [x.objgen for x in annots].index(a.IRT.objgen))
    if '/InkList' in a:
        line.append('strokes=%s' % [len(s) // 2 for s in a.InkList])
    print(' '.join(line))
names = pdf.Root.get('/Names', {}).get('/EmbeddedFiles')
if names is None:
    print('no attachments')
else:
    n = names.Names
    for i in range(0, len(n), 2):
        spec = n[i + 1]
        data = spec.EF.F.read_bytes()
        size = int(spec.EF.F.Params.Size)
        print('%s F=%s UF=%s size=%s' % (str(n[i]), str(spec.F), str(spec.get('/UF', '-')),
              'ok' if size == len(data) else 'bad %d' % size))
)";

// Writes four sample files below the given root and remembers their paths, in the order added, and
// their bytes. The tests hand the paths to the settings and later compare the bytes with what a
// reader extracts. The order added is not sorted, so the sorted keys in the reports come from the
// export.
struct Attachments {
  explicit Attachments(const fs::path& root) {
    // Nested folders, so that a leaked folder name would show.
    Add(root / "deep" / "er" / "block.bin", std::string(4096, '\x5a'));
    // An empty file must still carry a /Size of 0, since the report reads that entry and compares
    // it with the length of the data.
    Add(root / "deep" / "empty.txt", "");
    Add(root / "other" / "Résumé 日本.txt", "non-Latin name\n");
    // The length of 13 is given because the text begins with a NUL; built from the pointer alone,
    // the string would be empty. It counts three escaped bytes, a space and the nine letters of
    // "read-only".
    Add(root / "other" / "locked.dat", std::string("\x00\x01\xff read-only", 13));
    // Applies to locked.dat, the path just added. The permissions change only after the bytes are
    // written, because nobody may write to the file afterwards.
    fs::permissions(paths.back(), fs::perms::owner_read | fs::perms::group_read);
  }
  void Add(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    testing::WriteFileBytes(path, bytes);
    paths.push_back(path);
    contents.insert(bytes);
  }
  std::vector<std::u16string> Wide() const {
    std::vector<std::u16string> wide;
    for (const fs::path& p : paths) wide.push_back(testing::WidePath(p));
    return wide;
  }
  std::vector<fs::path> paths;
  // A multiset, so that two files with equal bytes would count as two and both have to be
  // extracted.
  std::multiset<std::string> contents;
};

// Adds three notes and one ink comment. The last two strings of a comment are its own id and the
// id of the one it answers: "n2" and "i1" answer "n1", which is added before them and so stands at
// index 0 of the page's annotations.
void DrawComments(const PortDriver& driver) {
  HostNoteRecord first;
  first.comment = {u"Ann", u"Check the margin", {}, {100, 700, 120, 680}, u"n1", u""};
  EXPECT_EQ(driver.AddNote(first), PortResult::kDone);
  HostNoteRecord answer;
  answer.comment = {u"Борис", u"Готово — 済み", {}, {130, 700, 150, 680}, u"n2", u"n1"};
  EXPECT_EQ(driver.AddNote(answer), PortResult::kDone);
  // An answer to a comment the export never saw is a plain note.
  HostNoteRecord stray;
  stray.comment = {u"Ann", u"Stray", {}, {160, 700, 180, 680}, u"n3", u"gone"};
  EXPECT_EQ(driver.AddNote(stray), PortResult::kDone);
  const tagPOINT points[] = {
      {254000, 254000}, {508000, 508000}, {762000, 254000}, {254000, 762000}, {508000, 762000}};
  // One entry for each point. A stroke starts at indexes 0 and 3, so the five points split into
  // strokes of 3 and 2, which the report shows as strokes=[3, 2].
  const uint8_t nodes[] = {kInkStrokeStart, 1, 1, kInkStrokeStart, 1};
  HostInkRecord ink;
  ink.pointCount = 5;
  ink.points = points;
  ink.nodes = nodes;
  // The box is in points while the ink's own points count 254000 to the inch: 254000 to 762000 is
  // 1 to 3 inches, hence 72 to 216. The text is empty, which leaves two spaces after "Ink" in the
  // report.
  ink.comment = {u"Ann", u"", {}, {72, 216, 216, 72}, u"i1", u"n1"};
  EXPECT_EQ(driver.AddInk(ink), PortResult::kDone);
}

// Puts the Python script in the scratch folder, runs it on the file and returns what it printed.
// The file must open without a password. A failed run is recorded, but the output is still
// returned for the caller to compare.
std::string Report(const fs::path& pdf, const fs::path& scratch) {
  const fs::path script = scratch / "report.py";
  testing::WriteFileBytes(script, kReport);
  const testing::CommandResult result =
      RunCommand("/usr/bin/python3 " + Quote(script) + " " + Quote(pdf));
  EXPECT_EQ(result.exitCode, 0) << result.output;
  return result.output;
}

// Every file pdfdetach saves is one of the originals, byte for byte, and
// every original is saved.
void ExpectDetachedBytes(const fs::path& pdf, const fs::path& folder,
                         std::multiset<std::string> originals) {
  // The folder has to start out empty, because whatever lies in it is taken for an extracted file.
  // The set of originals is the function's own copy, so striking out matches leaves the caller's
  // set whole.
  fs::create_directories(folder);
  const testing::CommandResult saved =
      RunCommand("pdfdetach -saveall -o " + Quote(folder) + " " + Quote(pdf));
  ASSERT_EQ(saved.exitCode, 0) << saved.output;
  for (const auto& entry : fs::directory_iterator(folder)) {
    // Files are matched by their bytes and not by name, so this check does not depend on how the
    // tool names what it saves.
    const auto found = originals.find(testing::ReadFileBytes(entry.path()));
    EXPECT_NE(found, originals.end()) << entry.path();
    // Erasing through the iterator strikes out one copy; erasing by value would remove all equal
    // ones. The iterator must not be the end one, which erase does not accept.
    if (found != originals.end()) originals.erase(found);
  }
  EXPECT_TRUE(originals.empty());
}

// The comments drawn on a page of the fixture's one document, and the
// files attached, with text compressed and written in ASCII.
void ExportSetUp(ExportFixture& fixture, const Attachments& files, int version) {
  fixture.AddDocument({kLetter});
  // The number is the settings' own choice of format, not a PDF version: here 0 gives PDF 1.3, 1
  // gives PDF 1.4, 6 gives PDF 1.7 and 5 gives PDF/A-1b.
  fixture.settings().SetPDFVersion(version);
  fixture.settings().SetCompressText(true);
  fixture.settings().SetPortability(0);
  fixture.settings().SetEmbedFiles(true);
  fixture.settings().SetEmbedFileList(files.Wide());
  fixture.DrawPagesWith(DrawComments);
}

// What the report prints for the drawn comments when no annotation flags are written. "answers#0"
// is the position of the answered note on the page; the stray note has no such part.
const char* const kComments =
    "Text Check the margin F=-\n"
    "Text Готово — 済み F=- answers#0\n"
    "Text Stray F=-\n"
    "Ink  F=- answers#0 strokes=[3, 2]\n";

TEST(CommentsAndAttachments, NotesInkAndFilesReadBackWhole) {
  ExportFixture fixture;
  Attachments files(fixture.dir / "in");
  ExportSetUp(fixture, files, 1);
  ASSERT_TRUE(fixture.Export());
  EXPECT_TRUE(testing::QpdfCheckClean(fixture.output()));

  // Keys in code-unit order; /F holds the name in the host's code page.
  EXPECT_EQ(Report(fixture.output(), fixture.dir.path()),
            std::string(kComments) +
                "Résumé 日本.txt F=Résumé ??.txt UF=- size=ok\n"
                "block.bin F=block.bin UF=- size=ok\n"
                "empty.txt F=empty.txt UF=- size=ok\n"
                "locked.dat F=locked.dat UF=- size=ok\n");
  const testing::CommandResult list = RunCommand("pdfdetach -list " + Quote(fixture.output()));
  EXPECT_EQ(list.exitCode, 0);
  // A slash in the listing would mean that part of a folder's path had reached an attachment's
  // name.
  EXPECT_EQ(list.output.find("/"), std::string::npos) << list.output;
  EXPECT_NE(list.output.find("4 embedded files"), std::string::npos) << list.output;
  ExpectDetachedBytes(fixture.output(), fixture.dir / "saved", files.contents);
}

TEST(CommentsAndAttachments, VersionsAndEncryption) {
  struct Case {
    const char* name;
    int version;
    bool aes256;
    const char* attachments;
  };
  const Case cases[] = {
      {"PDF 1.7 adds the Unicode name", 6, false,
       "Résumé 日本.txt F=Résumé ??.txt UF=Résumé 日本.txt size=ok\n"
       "block.bin F=block.bin UF=block.bin size=ok\n"
       "empty.txt F=empty.txt UF=empty.txt size=ok\n"
       "locked.dat F=locked.dat UF=locked.dat size=ok\n"},
      {"PDF 1.3 has no tree for them", 0, false, "no attachments\n"},
      {"AES-256", 8, true,
       "Résumé 日本.txt F=Résumé ??.txt UF=- size=ok\n"
       "block.bin F=block.bin UF=- size=ok\n"
       "empty.txt F=empty.txt UF=- size=ok\n"
       "locked.dat F=locked.dat UF=- size=ok\n"},
  };
  for (const Case& c : cases) {
    ExportFixture fixture;
    Attachments files(fixture.dir / "in");
    ExportSetUp(fixture, files, c.version);
    if (c.aes256) {
      fixture.settings().SetEncryptionType(3);
      fixture.settings().SetOpenPassword(u"user");
    }
    ASSERT_TRUE(fixture.Export()) << c.name;
    // The file the readers are given: the export itself, or a decrypted copy, since neither the
    // script nor pdfdetach is passed a password.
    fs::path plain = fixture.output();
    if (c.aes256) {
      plain = fixture.dir / "plain.pdf";
      const testing::CommandResult decrypted = RunCommand(
          "qpdf --password=user --decrypt " + Quote(fixture.output()) + " " + Quote(plain));
      ASSERT_EQ(decrypted.exitCode, 0) << decrypted.output;
    }
    EXPECT_TRUE(testing::QpdfCheckClean(plain)) << c.name;
    EXPECT_EQ(Report(plain, fixture.dir.path()), std::string(kComments) + c.attachments) << c.name;
    // Version 0 attaches nothing, so every original would be left over and the check would fail.
    if (c.version != 0) ExpectDetachedBytes(plain, fixture.dir / "saved", files.contents);
  }
}

TEST(CommentsAndAttachments, RepeatedNamesGetUniqueKeysInOrder) {
  ExportFixture fixture;
  fixture.AddDocument({kLetter});
  const fs::path a = fixture.dir / "x" / "b.txt";
  const fs::path b = fixture.dir / "y" / "b.txt";
  const fs::path c = fixture.dir / "z" / "b.txt (2)";
  const fs::path d = fixture.dir / "a.txt";
  for (const fs::path& p : {a, b, c, d}) {
    fs::create_directories(p.parent_path());
    testing::WriteFileBytes(p, p.string());
  }
  fixture.settings().SetPDFVersion(1);
  fixture.settings().SetEmbedFiles(true);
  // "b.txt (2)" comes after the second b.txt in this list, so a free number can only be found by
  // looking at later names too. The key becomes "b.txt (3)", while /F keeps the file's real name.
  fixture.settings().SetEmbedFileList(
      {testing::WidePath(a), testing::WidePath(b), testing::WidePath(c), testing::WidePath(d)});
  ASSERT_TRUE(fixture.Export());
  EXPECT_TRUE(testing::QpdfCheckClean(fixture.output()));
  // The second b.txt cannot take "b.txt (2)": a file has that name.
  EXPECT_EQ(Report(fixture.output(), fixture.dir.path()),
            "a.txt F=a.txt UF=- size=ok\n"
            "b.txt F=b.txt UF=- size=ok\n"
            "b.txt (2) F=b.txt (2) UF=- size=ok\n"
            "b.txt (3) F=b.txt UF=- size=ok\n");
}

TEST(CommentsAndAttachments, AFileThatCannotBeCopiedWholeFailsTheExport) {
  struct Case {
    const char* name;
    // Builds the path once the case's own fixture exists, as the path lies in that fixture's
    // folder.
    std::function<fs::path(const fs::path&)> make;
  };
  const Case cases[] = {
      {"missing", [](const fs::path& dir) { return dir / "missing.txt"; }},
      {"a folder", [](const fs::path& dir) { return dir; }},
      // Sparse, so nothing is written; /Size would not hold it.
      {"2 GiB",
       [](const fs::path& dir) {
         const fs::path big = dir / "big.bin";
         testing::WriteFileBytes(big, "");
         // 2147483648 bytes, one more than a signed 32-bit integer holds. The shift is done in 64
         // bits because the result does not fit an int. The file has to exist before it can be
         // resized.
         fs::resize_file(big, uint64_t{1} << 31);
         return big;
       }},
  };
  for (const Case& c : cases) {
    ExportFixture fixture;
    fixture.AddDocument({kLetter});
    fixture.settings().SetPDFVersion(1);
    fixture.settings().SetEmbedFiles(true);
    fixture.settings().SetEmbedFileList({testing::WidePath(c.make(fixture.dir.path()))});
    EXPECT_FALSE(fixture.Export()) << c.name;
    EXPECT_FALSE(fs::exists(fixture.output())) << c.name;
  }
}

// The set-up still asks for the files to be attached, yet the export succeeds and leaves them out
// instead of failing. F=4 is the annotation flag Print, absent from the other formats' reports.
TEST(CommentsAndAttachments, PdfA1bPrintsCommentsAndAttachesNothing) {
  ExportFixture fixture;
  Attachments files(fixture.dir / "in");
  ExportSetUp(fixture, files, 5);
  ASSERT_TRUE(fixture.Export());
  EXPECT_TRUE(testing::QpdfCheckClean(fixture.output()));
  EXPECT_EQ(Report(fixture.output(), fixture.dir.path()),
            "Text Check the margin F=4\n"
            "Text Готово — 済み F=4 answers#0\n"
            "Text Stray F=4\n"
            "Ink  F=4 answers#0 strokes=[3, 2]\n"
            "no attachments\n");
}

}  // namespace
}  // namespace pympdf
