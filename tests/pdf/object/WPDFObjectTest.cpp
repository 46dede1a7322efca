/*
 * Checks how an indirect object frames its body, records its position and spells a reference to
 * itself. Beginning an object writes its header and enters its offset in the document's
 * cross-reference data; ending it marks it as written. The tests also cover a file that has
 * already failed, and the document's list of objects, which constructors and destructors maintain
 * when linearizing.
 */
#include "pdf/object/WPDFObject.h"

#include <gtest/gtest.h>

#include "pdf/file/WPDFFile.h"
#include "support/TestContext.h"
#include "support/TestFiles.h"
#include "support/TestPdfDocument.h"

namespace pympdf {
namespace {

using testing::ReadFileBytes;
using testing::ScratchDir;
using testing::TestContext;

// Supplies the three steps that WriteIndirectObject runs in order. The body holds only entries,
// because the base class helpers add the "<<" and ">>" lines.
class DictObject : public WPDFObject {
 public:
  using WPDFObject::WPDFObject;
  bool BeginObject(WPDFFile* f) override { return BeginDictionaryObject(f); }
  bool WriteBody(WPDFFile* f) override { return f->Write("/Type /Test\r\n"); }
  bool EndObject(WPDFFile* f) override { return EndDictionaryObject(f); }
};

TEST(WPDFObject, OffsetAndCrossReferenceRecordedOnFirstBeginOnly) {
  ScratchDir dir;
  TestContext document;
  WPDFFile file;
  ASSERT_TRUE(file.Create(dir.Wide("o")));
  // Padding moves the object away from offset 0, so the recorded position has to come from the
  // file.
  ASSERT_TRUE(file.Write(std::string(1234, ' ')));
  WPDFObject object(&document, 7, 0, "Test");
  const std::map<int32_t, TestContext::XrefEntry> entered{{7, {1234, 0, false}}};
  EXPECT_TRUE(object.BeginObject(&file));
  EXPECT_EQ(object.FileOffset(), 1234);
  EXPECT_EQ(document.xrefEntries, entered);
  // The header is written again, but the offset stays. Recording it anew would give 1243, as the
  // first header takes 9 bytes.
  EXPECT_TRUE(object.BeginObject(&file));
  EXPECT_EQ(object.FileOffset(), 1234);
  EXPECT_EQ(document.xrefEntries, entered);
  EXPECT_TRUE(object.EndObject(&file));
  EXPECT_TRUE(object.IsWritten());
  // Close before reading, so that the file is complete on disk.
  ASSERT_TRUE(file.Close());
  EXPECT_EQ(ReadFileBytes(dir / "o").substr(1234), "7 0 obj\r\n7 0 obj\r\nendobj\r\n");
}

TEST(WPDFObject, DictionaryObjectWritesInOrder) {
  ScratchDir dir;
  TestContext document;
  WPDFFile file;
  ASSERT_TRUE(file.Create(dir.Wide("d")));
  DictObject object(&document, 3, 0, "Test");
  EXPECT_TRUE(object.WriteIndirectObject(&file));
  ASSERT_TRUE(file.Close());
  EXPECT_EQ(ReadFileBytes(dir / "d"), "3 0 obj\r\n<<\r\n/Type /Test\r\n>>\r\nendobj\r\n");
}

// Every reference in the file is written by the object it names.
TEST(WPDFObject, ReferenceIsNumberGenerationAndR) {
  struct Case {
    uint32_t number, generation;
    const char* bytes;
  };
  const Case cases[] = {{1, 0, "1 0 R"}, {12, 3, "12 3 R"}, {8388607, 65535, "8388607 65535 R"}};
  TestContext document;
  for (const Case& c : cases) {
    const WPDFObject object(&document, c.number, c.generation, "Test");
    const auto written =
        testing::WriteToFile([&](WPDFFile* f) { return object.WriteReference(f); });
    EXPECT_TRUE(written.ok) << c.bytes;
    EXPECT_EQ(written.bytes, c.bytes);
  }
  EXPECT_FALSE(WPDFObject(&document, 1, 0, "Test").WriteReference(nullptr));
}

TEST(WPDFObject, FailedFileWritesNothing) {
  ScratchDir dir;
  TestContext document;
  WPDFFile file;
  ASSERT_TRUE(file.Create(dir.Wide("f")));
  // Latched before the object starts, so no step may record anything: the offset keeps its initial
  // -1 and the object doesn't count as written.
  file.LatchError();
  DictObject object(&document, 3, 0, "Test");
  EXPECT_FALSE(object.BeginObject(&file));
  EXPECT_FALSE(object.EndObject(&file));
  EXPECT_FALSE(object.RecordOffset(&file));
  EXPECT_FALSE(object.IsWritten());
  EXPECT_EQ(object.FileOffset(), -1);
  EXPECT_FALSE(object.BeginObject(nullptr));
}

TEST(WPDFObject, LinearizingFilesObjectsAndDeletionUnfilesThem) {
  TestContext plain;
  {
    WPDFObject object(&plain, 1, 0, "Test");
    EXPECT_EQ(object.linearizationPart, 0u);
  }
  EXPECT_TRUE(plain.allObjects.empty());

  TestContext document;
  // Both settings must precede construction, since the constructor files the object and takes over
  // the document's current part, 7.
  document.settings->SetLinearize(true);
  document.linearizationPart = 7;
  auto first = std::make_unique<WPDFObject>(&document, 1, 0, "Test");
  auto second = std::make_unique<WPDFObject>(&document, 2, 0, "Test");
  EXPECT_EQ(first->linearizationPart, 7u);
  ASSERT_EQ(document.allObjects.size(), 2u);
  // The list holds plain pointers, so a destroyed object has to remove its own entry. The document
  // is declared before the objects and thus outlives them.
  first.reset();
  ASSERT_EQ(document.allObjects.size(), 1u);
  EXPECT_EQ(document.allObjects[0], second.get());
}

}  // namespace
}  // namespace pympdf
