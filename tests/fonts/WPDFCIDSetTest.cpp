// The CIDSet bitmap: one bit per CID, most significant bit first.

#include "fonts/WPDFCIDSet.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "fonts/WPDFType0Font.h"
#include "support/TestContext.h"
#include "support/TestPdfDocument.h"

namespace pympdf {
namespace {

TEST(CIDSet, BitsStandForTheWrittenGlyphsMostSignificantFirst) {
  const struct {
    std::set<uint32_t> glyphs;
    std::string bitmap;
  } cases[] = {
      {{1, 9}, "\x40\x40"},
      {{0}, "\x80"},
      {{7}, "\x01"},
      {{8}, std::string("\x00\x80", 2)},
      {{0, 1, 2, 3, 4, 5, 6, 7, 15}, "\xFF\x01"},
      {{}, ""},  // no written glyph: an empty set, still a sound stream
  };
  for (const auto& c : cases) {
    testing::TestContext document;
    WPDFType0Font font(&document, 1, 0, u"/F1", u"Bits", 2);
    font.allGlyphs = c.glyphs;
    WPDFCIDSet set(&document, 2, &font);
    const testing::Written written = testing::WriteObject(set);
    EXPECT_TRUE(written.ok) << c.glyphs.size();
    EXPECT_EQ(testing::StreamData(written.bytes), c.bitmap) << c.glyphs.size();
    // No filter: the bitmap is the data.
    EXPECT_EQ(written.bytes.find("/Filter"), std::string::npos);
  }
}

}  // namespace
}  // namespace pympdf
