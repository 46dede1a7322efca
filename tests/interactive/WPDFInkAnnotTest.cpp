// Notes and ink as their dictionaries hold them, byte for byte.

#include "interactive/WPDFInkAnnot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interactive/WPDFTextAnnot.h"
#include "support/TestContext.h"
#include "support/TestPdfDocument.h"

namespace pympdf {
namespace {

using testing::TestContext;
using testing::WrittenBytes;

// Ink and text annotations are filled in, written with WriteBody and compared with the exact
// dictionary text expected. Both kinds begin with the same type and rectangle entries, so these
// are kept once here and each expectation adds what its kind writes after them.
constexpr const char* kCommon = "/Type /Annot\r\n/Rect [10 150 110 200]\r\n";
// The fields run left, top, right, bottom, while /Rect lists left, bottom, right, top; hence 200
// and 150 change places in the text above.
constexpr tagRECT kRect{10, 200, 110, 150};

TEST(WPDFInkAnnot, StrokesOpenAtEveryStartAndAlwaysBalance) {
  // 254000 host units are 72 points.
  const std::vector<tagPOINT> points{{254000, 127000}, {0, 0}, {0, 3528}, {-254000, 0},
                                     {508000, 254000}};
  struct Case {
    const char* name;
    std::vector<uint8_t> nodes;
    const char* inkList;
  };
  // Only a node of 4 opens a new stroke: 1 1 4 1 1 gives two points, then three. With no 4 at all
  // the five points stay in one stroke, and each bracket opened is closed again.
  const Case cases[] = {
      {"two strokes", {4, 1, 1, 4, 1},
       "/InkList [[72.000000 36.000000 0.000000 0.000000 0.000000 1.000063 ]"
       "[-72.000000 0.000000 144.000000 72.000000 ]]\r\n"},
      // Without a marked start the first point opens a stroke all the same.
      {"unmarked start", {1, 1, 4, 1, 1},
       "/InkList [[72.000000 36.000000 0.000000 0.000000 ]"
       "[0.000000 1.000063 -72.000000 0.000000 144.000000 72.000000 ]]\r\n"},
      {"no start at all", {0, 0, 0, 0, 0},
       "/InkList [[72.000000 36.000000 0.000000 0.000000 0.000000 1.000063 -72.000000 "
       "0.000000 144.000000 72.000000 ]]\r\n"},
      {"no points", {}, ""},
  };
  for (const Case& c : cases) {
    TestContext document;
    WPDFInkAnnot ink(&document, 9, 0, kRect, "WPDFInkAnnot");
    // Takes as many points as there are nodes, which is none in the last case.
    ink.SetStrokes(std::span(points).first(c.nodes.size()), c.nodes);
    bool ok = false;
    EXPECT_EQ(WrittenBytes([&](WPDFFile* f) { return ink.WriteBody(f); }, &ok),
              std::string(kCommon) + "/Subtype /Ink\r\n/C[0.000000 0.000000 0.000000]\r\n" +
                  c.inkList + "/Open false\r\n")
        << c.name;
    EXPECT_TRUE(ok) << c.name;
  }
}

// An author entry ends in a space, so /Open continues its line; a reply entry ends its own line.
TEST(WPDFTextAnnot, AuthorSharesTheLineOfOpenAndFlagsFollowTheRectangle) {
  TestContext document;
  WPDFTextAnnot note(&document, 9, 0, kRect, "WPDFTextAnnot");
  note.author = u"Ann";
  EXPECT_EQ(WrittenBytes([&](WPDFFile* f) { return note.WriteBody(f); }),
            std::string(kCommon) + "/Subtype /Text\r\n/Author <feff0041006e006e> /Open false\r\n");

  // The answered note is given here by its number, 9, which goes straight into /IRT.
  WPDFTextAnnot printed(&document, 10, 0, kRect, "WPDFTextAnnot", 9);
  // Adds /F 4 before /Subtype; the first note, without flags, has no such entry.
  printed.flags = WPDFAnnot::kPrint;
  printed.open = true;
  EXPECT_EQ(WrittenBytes([&](WPDFFile* f) { return printed.WriteBody(f); }),
            std::string(kCommon) + "/F 4\r\n/Subtype /Text\r\n/IRT 9 0 R \r\n/Open true\r\n");
}

}  // namespace
}  // namespace pympdf
