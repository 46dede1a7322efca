/*
 * Checks the name tree that maps UTF-16 names to objects: its bytes, its sort order and whether
 * PDF tools can look names up in it. The tree takes ownership of each object inserted and writes
 * itself as a single leaf, followed by the named objects. In a linearized export it leaves those
 * objects out. For the test with a real file, DestsRoot stands between the catalog and the leaf.
 */
#include "pdf/document/WPDFNameTree.h"

#include <gtest/gtest.h>

#include "pdf/file/WPDFFile.h"
#include "support/TestContext.h"
#include "support/TestFiles.h"
#include "support/TestPdfDocument.h"

namespace pympdf {
namespace {

using testing::WriteObject;

// A destination on the test document's page.
class Destination : public WPDFObject {
 public:
  Destination(WPDFFileContext* document, uint32_t number)
      : WPDFObject(document, number, 0, "WPDFDest") {}
  bool WriteBody(WPDFFile* f) override { return f->Write("[3 0 R /XYZ -4 204 0]\r\n"); }
};

// A root node with the tree as its only kid. It carries no limits, which in a PDF name tree belong
// to the nodes below the root.
class DestsRoot : public WPDFObject {
 public:
  DestsRoot(WPDFFileContext* document, uint32_t number, const WPDFNameTree& tree)
      : WPDFObject(document, number, 0, "NameTreeRoot"), tree_(tree) {}
  bool BeginObject(WPDFFile* f) override { return BeginDictionaryObject(f); }
  bool EndObject(WPDFFile* f) override { return EndDictionaryObject(f); }
  bool WriteBody(WPDFFile* f) override {
    return f->Write("/Kids [") && tree_.WriteReference(f) && f->Write("]\r\n");
  }

 private:
  // Not owned, so the tree has to outlive this object.
  const WPDFNameTree& tree_;
};

TEST(WPDFNameTree, EmptyAndSingleLeafGoldenBytes) {
  testing::TestContext document;
  WPDFNameTree empty(&document);
  // With no names both /Limits and /Names are left out, as there is no first or last name to give.
  EXPECT_EQ(WriteObject(empty).bytes, "1 0 obj\r\n<<\r\n>>\r\nendobj\r\n");

  testing::TestContext other;
  other.lastObjectNumber = 7;
  WPDFNameTree tree(&other);  // 8
  ASSERT_TRUE(tree.Insert(u"A", std::make_unique<Destination>(&other, 9)));
  // A name already present is refused and the first object stays, which is why 9 and not 10
  // appears in the bytes below.
  EXPECT_FALSE(tree.Insert(u"A", std::make_unique<Destination>(&other, 10)));
  const auto written = WriteObject(tree);
  EXPECT_TRUE(written.ok);
  EXPECT_EQ(
      written.bytes,
      "8 0 obj\r\n<<\r\n/Limits [<feff0041> <feff0041>]\r\n/Names [<feff0041> 9 0 R]\r\n>>\r\n"
      "endobj\r\n"
      "9 0 obj\r\n[3 0 R /XYZ -4 204 0]\r\nendobj\r\n");
  // Writing the tree has also written the named object and marked it so.
  EXPECT_TRUE(tree.Find(u"A")->IsWritten());
}

TEST(WPDFNameTree, NamesSortByCodeUnitsAndReadersFindThem) {
  testing::ScratchDir dir;
  testing::TestPdfDocument pdf;
  WPDFDocument& document = pdf.document;
  WPDFNameTree tree(&document);
  DestsRoot root(&document, document.NextObjectNumber(), tree);
  // Deliberately out of order. The underscore sorts between the capital and the small letters, and
  // the last two places tell code unit order from code point order.
  const std::u16string names[] = {u"b", u"\uFFFD", u"B", u"\U0001F600", u"\u00E4", u"a", u"_PAGE1"};
  for (const std::u16string& name : names)
    ASSERT_TRUE(
        tree.Insert(name, std::make_unique<Destination>(&document, document.NextObjectNumber())));
  // Surrogates (D800 and up) come before U+FFFD: the order of the bytes of
  // UTF-16BE, which is how readers compare.
  std::vector<std::u16string> order;
  for (const auto& entry : tree.GetEntries()) order.push_back(entry.first);
  EXPECT_EQ(order, (std::vector<std::u16string>{u"B", u"_PAGE1", u"a", u"b", u"\u00E4",
                                                u"\U0001F600", u"\uFFFD"}));

  pdf.catalogEntries = "/Names << /Dests " + std::to_string(root.ObjectNumber()) + " 0 R >>\r\n";
  // The destinations are not listed here because the tree writes them after itself.
  WPDFObject* objects[] = {&root, &tree};
  ASSERT_TRUE(pdf.Write(dir / "dests.pdf", objects));
  EXPECT_TRUE(testing::QpdfCheckClean(dir / "dests.pdf"));
  const auto listed = testing::RunCommand("pdfinfo -dests " + testing::Quote(dir / "dests.pdf"));
  EXPECT_EQ(listed.exitCode, 0) << listed.output;
  for (const char* name :
       {"\"B\"", "\"_PAGE1\"", "\"a\"", "\"b\"", "\"\xC3\xA4\"", "\"\xF0\x9F\x98\x80\""})
    EXPECT_NE(listed.output.find(name), std::string::npos) << name << "\n" << listed.output;
}

TEST(WPDFNameTree, LinearizedExportLeavesTheNamedObjects) {
  testing::TestContext document;
  document.settings->SetLinearize(true);
  WPDFNameTree tree(&document);
  tree.Insert(u"A", std::make_unique<Destination>(&document, 2));
  // Only the end of the object is written, so the bytes show exactly what follows the leaf:
  // nothing of object 2.
  const auto written = testing::WriteToFile([&](WPDFFile* f) { return tree.EndObject(f); });
  EXPECT_EQ(written.bytes, "endobj\r\n");
}

}  // namespace
}  // namespace pympdf
