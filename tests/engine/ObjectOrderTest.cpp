// Which number every object of an export takes and where it lies in the
// file: the document-level objects first in number, the pages and what they
// make while drawn after them, and the write order pages first, then the
// document-level objects.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ExportFixture.h"
#include "support/PdfInspect.h"

namespace pympdf {
namespace {

using testing::ExportFixture;
using testing::kLetter;

TEST(ObjectOrder, NumbersAndWriteOrderOfAnExport) {
  // What identifies each object as qpdf reads it.
  const std::string catalog = R"("/Type": "/Catalog")", tree = R"("/Type": "/Pages")",
                    encrypt = R"("/Filter": "/Standard")", info = R"("/Producer")",
                    page = R"("/Type": "/Page")", dest = R"("/D": [)", destsRoot = R"("/Kids")",
                    names = R"("/Names")", outline = R"("/First")", item = R"("/Title")",
                    content = R"("stream":)", state = R"("/Type": "/ExtGState")";
  struct Object {
    uint32_t number;
    std::string is;
  };
  struct Case {
    const char* name;
    bool encrypted;
    std::vector<Object> inFileOrder;
  };
  // The first destination takes three numbers in a row (itself, the Dests
  // root, the name tree), the outline root comes before its first item, and
  // a page's content stream is made after its destination and bookmark and
  // right before the graphics state its prologue selects, which is shared by
  // every page and written with the document's resources at the end.
  const Case cases[] = {
      {"plain",
       false,
       {{4, page},
        {10, content},
        {12, page},
        {15, content},
        {2, tree},
        {6, destsRoot},
        {7, names},
        {5, dest},
        {13, dest},
        {1, catalog},
        {8, outline},
        {9, item},
        {14, item},
        {3, info},
        {11, state}}},
      {"encrypted",
       true,
       {{5, page},
        {11, content},
        {13, page},
        {16, content},
        {2, tree},
        {7, destsRoot},
        {8, names},
        {6, dest},
        {14, dest},
        {1, catalog},
        {9, outline},
        {10, item},
        {15, item},
        {3, encrypt},
        {4, info},
        {12, state}}},
  };
  for (const Case& c : cases) {
    ExportFixture fixture;
    fixture.AddDocument({kLetter, kLetter});
    if (c.encrypted) fixture.settings().SetPermissionsPassword(u"owner");
    ASSERT_TRUE(fixture.Export()) << c.name;
    EXPECT_TRUE(testing::QpdfCheckClean(fixture.output())) << c.name;
    std::vector<uint32_t> expected;
    for (const Object& o : c.inFileOrder) expected.push_back(o.number);
    EXPECT_EQ(testing::ObjectsInFileOrder(fixture.output()), expected) << c.name;
    const auto objects = testing::QpdfObjects(fixture.output());
    EXPECT_EQ(objects.size(), expected.size()) << c.name;
    for (const Object& o : c.inFileOrder) {
      const auto found = objects.find(o.number);
      ASSERT_NE(found, objects.end()) << c.name << ": object " << o.number;
      EXPECT_NE(found->second.find(o.is), std::string::npos)
          << c.name << ": object " << o.number << " is not " << o.is << "\n"
          << found->second;
    }
  }
}

}  // namespace
}  // namespace pympdf
