/*
 * Checks when a font keeps its subset and how a kept subset is tagged. The percentage rule is
 * tested first as a plain function, then through WriteBody, which applies it to the font's glyph
 * sets and the document's setting and leaves the outcome in the subset flag and the tag. The tag
 * generator is tested last.
 */
#include "fonts/WPDFFont.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "host/text/ZuvString.h"
#include "support/TestContext.h"
#include "support/TestPdfDocument.h"

namespace pympdf {
namespace {

std::string Utf8(std::u16string_view text) { return ZuvPlatform::ToUtf8(text); }

// A font of no kind: the base's decisions alone, without a face.
class BareFont : public WPDFFont {
 public:
  explicit BareFont(WPDFFileContext* document)
      : WPDFFont(document, 5, 0, "BareFont", u"/Type1", u"/F5") {}
};

// The rule behaves like used * 100 < all * percent in whole numbers. For 3 of 7, 300 is below 43 *
// 7 = 301 but not below 42 * 7 = 294. With no glyphs at all the right side is 0, so nothing is
// kept.
TEST(Font, SubsetIsKeptWhileTheUsedShareStaysBelowThePercentage) {
  const struct {
    size_t used;
    size_t all;
    int32_t percent;
    bool kept;
  } cases[] = {
      {34, 100, 35, true},
      {35, 100, 35, false},  // 35 is not below 35
      {0, 100, 35, true},
      {0, 0, 35, false},  // a face without glyphs is never subset
      {1, 0, 100, false},
      // A quotient in floating point makes 29 / 100 * 100 less than 29.
      {29, 100, 29, false},
      {57, 100, 57, false},
      {56, 100, 57, true},
      {100, 100, 100, false},
      {3, 7, 43, true},  // 42.86 %
      {3, 7, 42, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(WPDFFont::KeepsSubset(c.used, c.all, c.percent), c.kept)
        << c.used << " of " << c.all << " at " << c.percent << "%";
}

TEST(Font, TheDictionaryTakesTheSubsetDecisionAndTagsAKeptSubset) {
  for (const auto& [used, kept] : {std::pair{34u, true}, std::pair{35u, false}}) {
    testing::TestContext document;
    document.settings->SetSubsetPct(35);
    BareFont font(&document);
    for (uint32_t g = 0; g < 100; ++g) font.allGlyphs.insert(g);
    for (uint32_t g = 0; g < used; ++g) font.usedGlyphs.insert(g);
    // The flag goes in as a wish: WriteBody leaves it set for 34 glyphs and clears it for 35.
    font.subset = true;
    bool ok = false;
    const std::string written =
        testing::WrittenBytes([&](WPDFFile* file) { return font.WriteBody(file); }, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(written, "/Type /Font\r\n/Subtype /Type1\r\n/Name /F5\r\n");
    EXPECT_EQ(font.subset, kept) << used;
    if (kept)
      EXPECT_TRUE(std::regex_match(Utf8(font.subsetTag), std::regex("[A-Z]{6}\\+")))
          << Utf8(font.subsetTag);
    else EXPECT_EQ(Utf8(font.subsetTag), "");
  }
}

TEST(Font, SubsetTagsAreSixCapitalsAndAPlus) {
  std::set<std::u16string> tags;
  for (int i = 0; i < 50; ++i) {
    const std::u16string tag = WPDFFont::MakeSubsetTag();
    ASSERT_TRUE(std::regex_match(Utf8(tag), std::regex("[A-Z]{6}\\+"))) << Utf8(tag);
    tags.insert(tag);
  }
  // Two calls may happen to give the same tag, so a few repeats among the 50 are allowed.
  EXPECT_GT(tags.size(), 40u);
}

}  // namespace
}  // namespace pympdf
