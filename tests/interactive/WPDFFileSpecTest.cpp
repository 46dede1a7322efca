// A file specification with its embedded-file stream, byte for byte: names
// without folders, the entries of the file as it was when copied, and the
// filters the settings choose.

#include "interactive/WPDFFileSpec.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "support/TestContext.h"
#include "support/TestFiles.h"
#include "support/TestPdfDocument.h"

namespace pympdf {
namespace {

using testing::TestContext;
using testing::WrittenBytes;

// These tests follow an attached file from its path to the bytes of two PDF objects, the file
// specification and the embedded stream it refers to. Constructing a WPDFFileSpec copies the file
// at once, so settings are made before construction and IsCopied is checked before anything is
// written. Size, modification time and content then come from that copy. The name needs only the
// path: the text after the last slash or backslash, whichever comes later.
TEST(WPDFFileSpec, NamesTheFileWithoutItsFolders) {
  struct Case {
    const char16_t* path;
    const char* name;
  };
  const Case cases[] = {
      {u"/home/ann/work/report.txt", "report.txt"},
      {u"C:\\data\\report.txt", "report.txt"},
      {u"mixed/dir\\report.txt", "report.txt"},
      {u"report.txt", "report.txt"},
  };
  for (const Case& c : cases) {
    TestContext document;
    WPDFEmbedFile stream(&document, 8, c.path);
    EXPECT_EQ(std::u16string(stream.FileName()), testing::WidePath(c.name)) << c.name;
  }
}

TEST(WPDFFileSpec, EntriesAreThoseOfTheCopyEvenWhenTheFileGoes) {
  testing::ScratchDir dir;
  const auto path = dir / "notes.txt";
  testing::WriteFileBytes(path, "hello");
  // Access and modification time get the same fixed value, in seconds, so that /ModDate below can
  // be compared exactly. The creation time cannot be set this way.
  const timespec times[2] = {{1797676200, 0}, {1797676200, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);

  TestContext document;
  document.settings->SetPDFVersion(6);
  // Uncompressed text keeps a /Filter entry out of the body.
  document.settings->SetCompressText(false);
  document.settings->SetPortability(1);
  // The specification takes number 1 in the fresh document and its stream the next one, which is
  // why /EF refers to 2 0 R.
  WPDFFileSpec spec(&document, testing::WidePath(path), document.NextObjectNumber());
  ASSERT_TRUE(spec.IsCopied());
  EXPECT_EQ(spec.Stream().ObjectNumber(), spec.ObjectNumber() + 1);
  // Once copied, the file is not needed again.
  std::filesystem::remove(path);

  // The name is written twice, as UTF-16 hex in /UF and as a plain string in /F.
  EXPECT_EQ(WrittenBytes([&](WPDFFile* f) { return spec.WriteBody(f); }),
            "/Type /Filespec\r\n/UF <feff006e006f007400650073002e007400780074>\r\n"
            "/F (notes.txt)\r\n/EF <<\r\n/F 2 0 R>>\r\n/Desc( )\r\n");
  bool ok = false;
  const std::string body =
      WrittenBytes([&](WPDFFile* f) { return spec.Stream().WriteBody(f); }, &ok);
  EXPECT_TRUE(ok);
  // The comparison stops before /CreationDate, whose value differs from run to run; the check
  // after it asks only for the start of a date.
  EXPECT_EQ(body.substr(0, body.find("/CreationDate")),
            "/Type /EmbeddedFile\r\n/Params <<\r\n/Size 5\r\n/ModDate (D:20261219103000Z)\r\n");
  EXPECT_NE(body.find("/CreationDate (D:2"), std::string::npos) << body;
}

TEST(WPDFFileSpec, FiltersAreThoseOfText) {
  testing::ScratchDir dir;
  const auto path = dir / "a.bin";
  testing::WriteFileBytes(path, std::string(4096, 'x'));
  struct Case {
    bool compress;
    int portability;
    const char* filter;
  };
  // Portability 0 wraps the compressed data in ASCII85 as well. The array lists filters in
  // decoding order, so ASCII85 comes first. Without compression there is no /Filter, here tested
  // with portability 1.
  const Case cases[] = {
      {true, 0, "/Filter [/ASCII85Decode /FlateDecode ]\r\n"},
      {true, 1, "/Filter [/FlateDecode ]\r\n"},
      {false, 1, ""},
  };
  for (const Case& c : cases) {
    TestContext document;
    document.settings->SetCompressText(c.compress);
    document.settings->SetPortability(c.portability);
    WPDFFileSpec spec(&document, testing::WidePath(path), 7);
    ASSERT_TRUE(spec.IsCopied());
    // This is the size of the source file, so it stays 4096 whether or not the stream is
    // compressed.
    EXPECT_EQ(spec.Stream().CopiedSize(), 4096u);
    const std::string body = WrittenBytes([&](WPDFFile* f) { return spec.Stream().WriteBody(f); });
    const size_t filter = body.find("/Filter");
    // Comparing from /Filter to the end of the body also proves that no entry follows it.
    EXPECT_EQ(filter == std::string::npos ? "" : body.substr(filter), c.filter) << c.filter;
  }
}

}  // namespace
}  // namespace pympdf
