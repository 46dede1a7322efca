/*
 * Writes the smallest PDF that qpdf accepts and checks its frame: header, cross-reference table,
 * trailer and file identifier. WriteMinimalFile is the shared path: it resets the table, takes
 * object numbers, builds the identifier, writes header and objects, and finishes with table and
 * trailer. The tests then compare exact byte positions in the result and let qpdf read it
 * independently. The last two tests need no file and call SetXrefEntry and ComputeFileID directly.
 */
#include <gtest/gtest.h>

#include "engine/WPDFDocument.h"
#include "pdf/file/WPDFFile.h"
#include "support/SettingsDocument.h"
#include "support/TestFiles.h"

namespace pympdf {
namespace {

using testing::QpdfCheckClean;
using testing::ReadFileBytes;
using testing::RunCommand;
using testing::ScratchDir;

class PageTree : public WPDFObject {
 public:
  using WPDFObject::WPDFObject;
  bool BeginObject(WPDFFile* f) override { return BeginDictionaryObject(f); }
  bool WriteBody(WPDFFile* f) override {
    return f->Write("/Type /Pages\r\n/Kids []\r\n/Count 0\r\n");
  }
  bool EndObject(WPDFFile* f) override { return EndDictionaryObject(f); }
};

// The reference "2 0 R" is fixed text, so it holds only while WriteMinimalFile gives the page tree
// the second object number.
bool WriteCatalog(WPDFFile* file) {
  return file->Write("<<\r\n/Type /Catalog\r\n/Pages 2 0 R\r\n>>\r\n");
}

class InfoDict : public WPDFObject {
 public:
  using WPDFObject::WPDFObject;
  bool BeginObject(WPDFFile* f) override { return BeginDictionaryObject(f); }
  bool WriteBody(WPDFFile* f) override { return f->Write("/Producer (test)\r\n"); }
  bool EndObject(WPDFFile* f) override { return EndDictionaryObject(f); }
};

// Writes a catalog and an empty page tree, optionally leaving object numbers
// unused between them and the information dictionary.
std::string WriteMinimalFile(const ScratchDir& dir, int unusedNumbers, int pdfVersion = 0,
                             int portability = 0) {
  testing::SettingsDocument fixture;
  WPDFDocument& document = fixture.document;
  document.ResetXref();
  WPDFFile file;
  EXPECT_TRUE(file.Create(dir.Wide("min.pdf")));
  // The order of the NextObjectNumber calls decides the numbering: catalog 1, page tree 2,
  // information dictionary 3 plus unusedNumbers.
  document.catalog = std::make_unique<WPDFWriteRedirectObject>(
      &document, document.NextObjectNumber(), 0, "Catalog", WriteCatalog);
  PageTree pages(&document, document.NextObjectNumber(), 0, "WPDFPageTree");
  // These numbers are taken but no object is written for them, which leaves the gap in the table.
  for (int i = 0; i < unusedNumbers; ++i) document.NextObjectNumber();
  document.infoDict =
      std::make_unique<InfoDict>(&document, document.NextObjectNumber(), 0, "WPDFInfoDictionary");
  document.BuildFileID(std::vector<std::u16string>{u"author", u"title"});
  // With &= every step runs even after one has failed; the combined result is checked once at the
  // end.
  bool ok = document.WriteHeader(&file, pdfVersion, portability);
  // The page tree goes out before the catalog, so file order differs from number order and the
  // table has to record offsets by object number.
  ok &= pages.WriteIndirectObject(&file);
  ok &= document.catalog->WriteIndirectObject(&file);
  ok &= document.infoDict->WriteIndirectObject(&file);
  ok &= document.WriteXrefAndTrailer(&file);
  EXPECT_TRUE(ok);
  EXPECT_TRUE(file.Close());
  return ReadFileBytes(dir / "min.pdf");
}

TEST(FileFrame, MinimalFilePassesQpdf) {
  ScratchDir dir;
  const std::string bytes = WriteMinimalFile(dir, 0);
  EXPECT_TRUE(QpdfCheckClean(dir / "min.pdf"));
  EXPECT_EQ(bytes.substr(0, 10), "%PDF-1.3\r\n");
  EXPECT_EQ(bytes.substr(bytes.size() - 5), "%%EOF");
  // Four entries: the free head 0 and the objects 1 to 3.
  EXPECT_NE(bytes.find("xref\r\n0 4\r\n0000000000 65535 f\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("/Size 4\r\n"), std::string::npos);
  // Both identifier entries are the same 32 lower-case hex digits.
  const size_t id = bytes.find("/ID [<");
  ASSERT_NE(id, std::string::npos);
  // The 6 skips "/ID [<"; the 34 is the first 32 digits plus the "><" between the two strings.
  EXPECT_EQ(bytes.substr(id + 6, 32), bytes.substr(id + 6 + 34, 32));
}

TEST(FileFrame, UnusedNumbersBecomeFreeEntriesAndHideNothing) {
  ScratchDir dir;
  const std::string bytes = WriteMinimalFile(dir, 3);
  EXPECT_TRUE(QpdfCheckClean(dir / "min.pdf"));
  // Object 6 (the information dictionary) stays reachable past the gap.
  EXPECT_NE(bytes.find("/Size 7\r\n"), std::string::npos);
  // Object 0 heads the free list, which runs through the gap back to 0.
  const size_t table = bytes.find("xref\r\n0 7\r\n");
  ASSERT_NE(table, std::string::npos);
  // "xref\r\n" and "0 7\r\n" take 11 bytes, and each of the seven entries takes 20.
  const std::string lines = bytes.substr(table + 11, 7 * 20);
  EXPECT_EQ(lines.substr(0, 20), "0000000003 65535 f\r\n");
  // Offset 60 is entry 3. Entries 3, 4 and 5 name 4, 5 and 0 as the next free number.
  EXPECT_EQ(lines.substr(60, 60),
            "0000000004 00000 f\r\n0000000005 00000 f\r\n0000000000 00000 f\r\n");
  const auto info = RunCommand("qpdf --show-object=6 " + testing::Quote(dir / "min.pdf"));
  EXPECT_EQ(info.exitCode, 0) << info.output;
  EXPECT_NE(info.output.find("/Producer (test)"), std::string::npos) << info.output;
}

TEST(FileFrame, HeaderByVersionAndHighByteLine) {
  struct Case {
    int version;
    int portability;
    const char* header;
    bool highBytes;
  };
  // Several version codes share one header, and the codes do not rise with the PDF version: 1
  // gives 1.4 but 3 gives 1.3. The only case that expects the high-byte line is the one with
  // portability 1.
  const Case cases[] = {{0, 0, "%PDF-1.3", false}, {3, 0, "%PDF-1.3", false},
                        {1, 0, "%PDF-1.4", false}, {5, 0, "%PDF-1.4", false},
                        {2, 0, "%PDF-1.5", false}, {11, 0, "%PDF-1.6", false},
                        {6, 1, "%PDF-1.7", true},  {8, 0, "%PDF-1.7", false}};
  for (const Case& c : cases) {
    ScratchDir dir;
    const std::string bytes = WriteMinimalFile(dir, 0, c.version, c.portability);
    EXPECT_EQ(bytes.substr(0, 10), std::string(c.header) + "\r\n") << c.version;
    // Seven bytes: the percent sign, four bytes above 127, and the line end.
    EXPECT_EQ(bytes.substr(10, 7) == "%\xE2\xE3\xCF\xD3\r\n", c.highBytes) << c.version;
    EXPECT_TRUE(QpdfCheckClean(dir / "min.pdf")) << c.version;
  }
}

TEST(FileFrame, CrossReferenceLinesAreTwentyBytes) {
  testing::SettingsDocument fixture;
  WPDFDocument& document = fixture.document;
  document.ResetXref();
  document.SetXrefEntry(5, 1234, 0, false);
  // The largest 32-bit offset has exactly ten digits, so it fills the offset field without
  // lengthening the line. Setting number 300 also grows the table to 301 lines, 0 to 300.
  document.SetXrefEntry(300, 4294967295u, 7, false);
  ASSERT_EQ(document.xrefLines.size(), 301u);
  EXPECT_EQ(document.xrefLines[0], "0000000000 65535 f\r\n");
  EXPECT_EQ(document.xrefLines[5], "0000001234 00000 n\r\n");
  for (const std::string& line :
       {document.xrefLines[0], document.xrefLines[5], document.xrefLines[300]})
    EXPECT_EQ(line.size(), 20u);
  document.cancelled = true;
  document.SetXrefEntry(6, 1, 0, false);
  EXPECT_TRUE(document.xrefLines[6].empty());
}

TEST(FileFrame, FileIdentifier) {
  // A fixed time makes the identifier repeatable; one second more must change it.
  const ZuvUtils::SystemTime t{2026, 12, 6, 26, 3, 4, 5, 0};
  const std::vector<std::u16string> base = {u"PymPDF", u"author"};
  const auto a = WPDFDocument::ComputeFileID(t, base);
  EXPECT_EQ(a, WPDFDocument::ComputeFileID(t, base));
  ZuvUtils::SystemTime later = t;
  later.second += 1;
  EXPECT_NE(a, WPDFDocument::ComputeFileID(later, base));

  // A 600-character title (1200 bytes) does not fit and is skipped; the
  // subject after it still counts.
  const std::u16string title(600, u'T');
  EXPECT_EQ(WPDFDocument::ComputeFileID(t, {{u"PymPDF", title, u"subject"}}),
            WPDFDocument::ComputeFileID(t, {{u"PymPDF", u"subject"}}));
  // The equality above would also hold if everything from the title onward were dropped; this
  // inequality shows that the subject is still counted.
  EXPECT_NE(WPDFDocument::ComputeFileID(t, {{u"PymPDF", title, u"subject"}}),
            WPDFDocument::ComputeFileID(t, {{u"PymPDF"}}));
}

}  // namespace
}  // namespace pympdf
