// The /W array of a composite font, byte for byte: ranges, groups, the
// line break and the written glyph set.

#include "fonts/WPDFCIDWidths.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "fonts/WPDFType0Font.h"
#include "support/TestContext.h"
#include "support/TestPdfDocument.h"

namespace pympdf {
namespace {

// A font whose widths are known before anything measures them: the cache
// answers, so no face is needed.
struct KnownWidths {
  explicit KnownWidths(const std::map<uint32_t, int32_t>& widths) {
    for (const auto& [glyph, width] : widths) {
      font.allGlyphs.insert(glyph);
      font.widthMap[glyph] = width;
    }
  }
  std::string Written(bool* ok = nullptr) {
    WPDFCIDWidths array(&document, 2, &font);
    return testing::WrittenBytes([&](WPDFFile* file) { return array.WriteBody(file); }, ok);
  }
  testing::TestContext document;
  WPDFType0Font font{&document, 1, 0, u"/F1", u"Known", 2};
};

TEST(CIDWidths, RangesAndGroups) {
  const struct {
    const char* what;
    std::map<uint32_t, int32_t> widths;
    std::string array;
  } cases[] = {
      {"one glyph", {{5, 250}}, "5 [ 250 ] ]"},
      {"a range, then a group of others",
       {{3, 500}, {4, 500}, {5, 500}, {7, 600}, {8, 700}},
       "3 5 500 7 [ 600 700 ] ]"},
      {"two equal widths are a group, not a range", {{3, 500}, {4, 500}}, "3 [ 500 500 ] ]"},
      {"a fourth consecutive glyph of another width starts a group",
       {{10, 300}, {11, 300}, {12, 300}, {13, 400}},
       "10 12 300 13 [ 400 ] ]"},
      {"a group runs on over consecutive ids whatever the widths",
       {{1, 100}, {2, 200}, {3, 300}, {4, 400}},
       "1 [ 100 200 300 400 ] ]"},
      {"a range closes an open group and runs as far as the width lasts",
       {{1, 100}, {2, 200}, {3, 200}, {4, 200}, {5, 200}, {6, 900}},
       "1 [ 100 ] 2 5 200 6 [ 900 ] ]"},
      {"a gap in the ids starts a new group", {{1, 100}, {3, 100}}, "1 [ 100 ] 3 [ 100 ] ]"},
      {"widths are 16-bit values", {{1, -1}, {2, 65536}, {4, 65537}}, "1 [ 65535 0 ] 4 [ 1 ] ]"},
  };
  for (const auto& c : cases) {
    KnownWidths known(c.widths);
    bool ok = false;
    EXPECT_EQ(known.Written(&ok), "[\r\n" + c.array + "\r\n") << c.what;
    EXPECT_TRUE(ok) << c.what;
  }
}

// A line is broken before a number once it holds more than 65 characters:
// the first holds 65 before "1010", so it runs on to 72 with the number and
// the bracket behind it.
TEST(CIDWidths, LinesBreakOnlyAfterSixtyFiveCharacters) {
  std::map<uint32_t, int32_t> widths;
  for (uint32_t g = 0; g < 40; g += 2) widths[1000 + g] = 500 + static_cast<int32_t>(g);
  KnownWidths known(widths);
  EXPECT_EQ(known.Written(),
            "[\r\n"
            "1000 [ 500 ] 1002 [ 502 ] 1004 [ 504 ] 1006 [ 506 ] 1008 [ 508 ] 1010 [ \r\n"
            "510 ] 1012 [ 512 ] 1014 [ 514 ] 1016 [ 516 ] 1018 [ 518 ] 1020 [ 520 ] \r\n"
            "1022 [ 522 ] 1024 [ 524 ] 1026 [ 526 ] 1028 [ 528 ] 1030 [ 530 ] 1032 [ \r\n"
            "532 ] 1034 [ 534 ] 1036 [ 536 ] 1038 [ 538 ] ]\r\n");
}

TEST(CIDWidths, AFontWithoutWrittenGlyphsHasAnEmptyArray) {
  KnownWidths known({});
  testing::TestContext& document = known.document;
  WPDFCIDWidths array(&document, 2, &known.font);
  const testing::Written written = testing::WriteObject(array);
  EXPECT_TRUE(written.ok);
  EXPECT_EQ(written.bytes, "2 0 obj\r\n[]\r\nendobj\r\n");
}

// A subset that uses some glyphs lists those only; one that uses none, and
// a font that is not subset, list every glyph of the face.
TEST(CIDWidths, TheWrittenGlyphsAreTheUsedOnesOfASubset) {
  const struct {
    bool subset;
    std::set<uint32_t> used;
    std::string array;
  } cases[] = {
      {true, {2}, "2 [ 100 ] ]"},
      {true, {}, "1 3 100 ]"},
      {false, {2}, "1 3 100 ]"},
  };
  for (const auto& c : cases) {
    KnownWidths known({{1, 100}, {2, 100}, {3, 100}});
    known.font.subset = c.subset;
    known.font.usedGlyphs = c.used;
    EXPECT_EQ(known.Written(), "[\r\n" + c.array + "\r\n") << c.subset << " " << c.used.size();
  }
}

}  // namespace
}  // namespace pympdf
