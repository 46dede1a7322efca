/*
 * Checks the page dictionary, its boxes and the page tree without a full document around them.
 * Pages are built on a small app document that supplies a size list and a bounding rectangle, and
 * a flag given to the page chooses between the two. The bytes of a written body or object are then
 * compared with the expected text. Object numbers are partly drawn from the document and partly
 * given by hand, so the order of the calls matters where the golden bytes name them.
 */
#include "pdf/document/WPDFPage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/WPDFAppDocument.h"
#include "graphics/WPDFMarkingContext.h"
#include "pdf/document/WPDFPageTree.h"
#include "support/SettingsDocument.h"
#include "support/TestContext.h"
#include "support/TestPdfDocument.h"

namespace pympdf {
namespace {

using testing::SettingsDocument;
using testing::WrittenBytes;

// The one size also serves as the bounding rectangle, given as left, top, right, bottom with y
// growing upwards. Both sources thus describe the same area, and differences between the boxes
// come from the page's own rules.
std::shared_ptr<WPDFAppDocument> AppDocument(tagSIZE size) {
  auto app = std::make_shared<WPDFAppDocument>();
  app->SetPageSizes({size});
  app->SetBoundingRect({0, size.cy, size.cx, 0});
  return app;
}

// The page dictionary's line for key, or "" when it has none.
std::string Line(const std::string& text, const std::string& key) {
  // The blank after the key keeps a longer key with the same start from matching.
  const size_t start = text.find(key + " ");
  if (start == std::string::npos) return "";
  return text.substr(start, text.find("\r\n", start) - start);
}

TEST(Page, BoxesByBleedMarksAndPageSizeSource) {
  // In ten-thousandths of a millimetre: 2100000 / 254000 * 72 gives the 595.2756 points expected
  // below.
  constexpr tagSIZE kA4{2100000, 2970000};
  constexpr tagSIZE kLetter{2159000, 2794000};
  struct Case {
    const char* name;
    tagSIZE size;
    bool documentPageSize;
    int32_t pdfVersion;
    bool includeBleed;
    bool cropMarks;
    const char* media;  // the crop box is always the same
    const char* trim;
    const char* bleed;  // "" for none
  };
  // Margins add up outwards from the page. Bleed gives 9 points and crop marks 36, so both
  // together put the media box at -45 and 595.2756 + 45 = 640.2756. A page taken from the bounding
  // rectangle has a trim box one point larger on each side, which makes the media margin 10 with
  // bleed, yet its bleed box is still measured from the unenlarged page. A zero margin is negated
  // for the lower left corner and prints as -0.0000, which the text comparison needs.
  const Case cases[] = {
      {"A4", kA4, true, 1, false, false, "[-0.0000 -0.0000 595.2756 841.8898]",
       "[0.0000 0.0000 595.2756 841.8898]", ""},
      {"A4 bleed", kA4, true, 1, true, false, "[-9.0000 -9.0000 604.2756 850.8898]",
       "[0.0000 0.0000 595.2756 841.8898]", "[-9.0000 -9.0000 604.2756 850.8898]"},
      {"A4 bleed and marks", kA4, true, 1, true, true, "[-45.0000 -45.0000 640.2756 886.8898]",
       "[0.0000 0.0000 595.2756 841.8898]", "[-9.0000 -9.0000 604.2756 850.8898]"},
      {"A4 marks only", kA4, true, 1, false, true, "[-36.0000 -36.0000 631.2756 877.8898]",
       "[0.0000 0.0000 595.2756 841.8898]", ""},
      {"A4 bleed at PDF 1.3", kA4, true, 0, true, false, "[-9.0000 -9.0000 604.2756 850.8898]",
       "[0.0000 0.0000 595.2756 841.8898]", "[-9.0000 -9.0000 604.2756 850.8898]"},
      {"A4 bleed for PDF/X-1a", kA4, true, 3, true, false, "[-9.0000 -9.0000 604.2756 850.8898]",
       "[0.0000 0.0000 595.2756 841.8898]", "[-9.0000 -9.0000 604.2756 850.8898]"},
      {"Letter bleed", kLetter, true, 1, true, false, "[-9.0000 -9.0000 621.0000 801.0000]",
       "[0.0000 0.0000 612.0000 792.0000]", "[-9.0000 -9.0000 621.0000 801.0000]"},
      {"A4 bounding rectangle", kA4, false, 1, false, false, "[-1.0000 -1.0000 596.2756 842.8898]",
       "[-1.0000 -1.0000 596.2756 842.8898]", ""},
      {"Letter bounding rectangle with bleed", kLetter, false, 1, true, false,
       "[-10.0000 -10.0000 622.0000 802.0000]", "[-1.0000 -1.0000 613.0000 793.0000]",
       "[-9.0000 -9.0000 621.0000 801.0000]"},
  };
  for (const Case& c : cases) {
    SettingsDocument fixture;
    IPDFSettings& settings = fixture.settings();
    settings.SetPDFVersion(c.pdfVersion);
    settings.SetIncludeBleed(c.includeBleed);
    // Set in every row, also where bleed is off, so that the switch and not the amount decides
    // whether a bleed box appears.
    settings.SetBleed(31750);
    settings.SetCropMarks(c.cropMarks);
    WPDFPage page(&fixture.document, 3, 1, AppDocument(c.size), 1, c.documentPageSize);
    const std::string text = WrittenBytes([&](WPDFFile* f) { return page.WriteBody(f); });
    EXPECT_EQ(Line(text, "/MediaBox"), std::string("/MediaBox ") + c.media) << c.name;
    EXPECT_EQ(Line(text, "/CropBox"), std::string("/CropBox ") + c.media) << c.name;
    EXPECT_EQ(Line(text, "/TrimBox"), std::string("/TrimBox ") + c.trim) << c.name;
    // An empty expectation means that the key must be absaltogether, since Line answers "" for a
    // key it does not find.
    EXPECT_EQ(Line(text, "/BleedBox"), *c.bleed ? std::string("/BleedBox ") + c.bleed : "")
        << c.name;
  }
}

TEST(Page, SizeAndContentBox) {
  auto app = std::make_shared<WPDFAppDocument>();
  app->SetPageSizes({{1000, 2000}, {3, 5}});
  app->SetBoundingRect({100, 900, 700, -300});
  testing::TestContext document;
  // From the size list, centred on the origin (odd sizes leave the extra
  // unit right and top).
  WPDFPage listed(&document, 3, 1, app, 2, true);
  // Page numbers count from 1, so page 2 takes the second entry.
  EXPECT_EQ(listed.Width(), 3);
  EXPECT_EQ(listed.Height(), 5);
  // Half of 3 is cut to 1, so left is -1 and right is -1 + 3 = 2. Likewise bottom is -2 and top is
  // -2 + 5 = 3.
  EXPECT_EQ(listed.ContentBox(), (tagRECT{-1, 3, 2, -2}));
  // From the bounding rectangle.
  WPDFPage bounded(&document, 4, 2, app, 2, false);
  // 700 - 100 = 600 wide and 900 - (-300) = 1200 high; the size list is not consulted.
  EXPECT_EQ(bounded.Width(), 600);
  EXPECT_EQ(bounded.Height(), 1200);
  EXPECT_EQ(bounded.ContentBox(), (tagRECT{100, 900, 700, -300}));
  // A page the size list does not cover is not read past the list.
  WPDFPage missing(&document, 5, 3, app, 3, true);
  EXPECT_EQ(missing.Width(), 0);
  EXPECT_EQ(missing.Height(), 0);
}

// The numbers follow from the order of the calls: catalog 1, tree 2, page 3, content 4, thumbnail
// 5, link 6. The widget has its 7 by hand. Taking a number earlier or later would shift the golden
// bytes.
TEST(Page, DictionaryKeysAndTheObjectsThatFollowIt) {
  SettingsDocument fixture;
  fixture.settings().SetPortability(1);
  WPDFDocument& document = fixture.document;
  document.lastObjectNumber = 1;  // the catalog's
  // Owned by another object (as the form owns its widgets): it outlives
  // the page, which only lists it.
  WPDFObject widget(&document, 7, 0, "WPDFWidgetAnnot");
  WPDFPageTree tree(&document, document.NextObjectNumber(), 0, "WPDFPageTree");
  WPDFPage* page =
      tree.AddPage(1, std::make_unique<WPDFPage>(&document, document.NextObjectNumber(), 1,
                                                 AppDocument({254000, 254000}), 1, true));
  ASSERT_TRUE(page->BeginContent());
  ASSERT_EQ(page->ContentStream()->ObjectNumber(), 4u);
  ASSERT_TRUE(page->ContentStream()->Write("0 0 m\r\n"));
  page->thumbnail =
      std::make_unique<WPDFObject>(&document, document.NextObjectNumber(), 0, "WPDFThumbnail");
  // This overload hands the annotation over to the page, while the call with the widget itself
  // passes no ownership. Both kinds are listed in /Annots and written after the page.
  page->AddAnnot(
      std::make_unique<WPDFObject>(&document, document.NextObjectNumber(), 0, "WPDFLinkAnnot"));
  page->AddAnnot(widget);

  bool ok = false;
  const std::string text =
      WrittenBytes([&](WPDFFile* f) { return page->WriteIndirectObject(f); }, &ok);
  EXPECT_TRUE(ok);
  // The seven bytes drawn give /Length 7; the line end before endstream is not counted. The plain
  // objects have no body of their own, so only their opening and closing lines appear.
  EXPECT_EQ(text,
            "3 0 obj\r\n<<\r\n/Type /Page\r\n/Parent 2 0 R\r\n/Contents 4 0 R\r\n"
            "/MediaBox [-0.0000 -0.0000 72.0000 72.0000]\r\n"
            "/TrimBox [0.0000 0.0000 72.0000 72.0000]\r\n"
            "/CropBox [-0.0000 -0.0000 72.0000 72.0000]\r\n"
            "/Resources <<\r\n/ProcSet [/PDF]\r\n>>\r\n"
            "/Thumb 5 0 R\r\n/Annots [6 0 R 7 0 R ]\r\n>>\r\nendobj\r\n"
            "4 0 obj\r\n<<\r\n/Length 7\r\n>>\r\nstream\r\n0 0 m\r\n\r\nendstream\r\nendobj\r\n"
            "5 0 obj\r\nendobj\r\n6 0 obj\r\nendobj\r\n7 0 obj\r\nendobj\r\n");
  EXPECT_TRUE(page->IsWritten());

  // Linearized, the page is its dictionary alone.
  fixture.settings().SetLinearize(true);
  WPDFPage alone(&document, document.NextObjectNumber(), 2, AppDocument({254000, 254000}), 1, true);
  ASSERT_TRUE(alone.BeginContent());
  const std::string only = WrittenBytes([&](WPDFFile* f) { return alone.WriteIndirectObject(f); });
  // The last 12 bytes are the end of the dictionary and of the object, so no content stream
  // follows.
  EXPECT_EQ(only.substr(only.size() - 12), ">>\r\nendobj\r\n");
  EXPECT_EQ(only.find("stream"), std::string::npos);
}

TEST(PageTree, KidsInPageOrderAndCountOfThoseWritten) {
  testing::TestContext document;
  WPDFPageTree tree(&document, 2, 0, "WPDFPageTree");
  EXPECT_EQ(WrittenBytes([&](WPDFFile* f) { return tree.WriteBody(f); }),
            "<<\r\n/Type /Pages\r\n/Kids []\r\n/Count 0\r\n>>\r\n");
  auto app = AppDocument({1000, 1000});
  // Added out of order, with the higher page number on the lower object number, to show that /Kids
  // follows the page number alone.
  tree.AddPage(5, std::make_unique<WPDFPage>(&document, 7, 5, app, 1, true));
  WPDFPage* third = tree.AddPage(3, std::make_unique<WPDFPage>(&document, 9, 3, app, 1, true));
  EXPECT_EQ(third->parent, &tree);
  // The kids are indexed by page number, so page 5 makes six slots, 0 to 5. The empty ones are
  // skipped in both /Kids and /Count.
  EXPECT_EQ(tree.Kids().size(), 6u);
  EXPECT_EQ(WrittenBytes([&](WPDFFile* f) { return tree.WriteBody(f); }),
            "<<\r\n/Type /Pages\r\n/Kids [9 0 R 7 0 R]\r\n/Count 2\r\n>>\r\n");
  // Without a file the tree reports failure instead of writing.
  EXPECT_FALSE(tree.WriteBody(nullptr));
}

}  // namespace
}  // namespace pympdf
