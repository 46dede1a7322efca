// What an image's painting selects: the colours of a one-bit image, which
// paints its outline colour through the stencil over its fill, and the
// blend mode of a merge mode where the file may hold transparency.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "graphics/WPDFExtGStateResource.h"
#include "graphics/WPDFMarkingContext.h"
#include "host/text/ZuvString.h"
#include "pympdf/IPDFSettings.h"
#include "settings/PDFVersion.h"
#include "support/ContentStreamText.h"
#include "support/TestContext.h"
#include "support/TestPdfDocument.h"

namespace pympdf {
namespace {

using Category = WPDFResources::Category;

// The content stream is opened on the document, so document is declared first: it is built before
// content and destroyed after it.
struct Page {
  Page() { content = testing::OpenContentStream(document, document.textLayout); }
  std::string Text() { return testing::ContentStreamText(*content); }
  testing::TestContext document;
  std::unique_ptr<WPDFMarkingContext> content;
};

TEST(ImagePaintStates, StencilPaintsItsOutlineColourOverItsFill) {
  const RUV_FILL red = RUV_FILL::Uniform(CLR_COLORSPEC::MakeRGB(255, 0, 0));
  // A default fill paints nothing, as a null fill pointer does, but reaches the code as a real
  // object.
  const RUV_FILL noFill;
  RUV_OUTLINE black;
  black.color = CLR_COLORSPEC::MakeGRAY(0);
  RUV_OUTLINE invisible;
  invisible.flags = RUV_OUTLINE::kNoOutline;
  struct Case {
    const char* name;
    const RUV_FILL* fill;
    const RUV_OUTLINE* outline;
    bool ok;
    const char* written;
  };
  // Both colours are non-stroking ones (rg, then g), so the unit square has to be filled before
  // the outline's colour replaces the fill's. An invisible outline becomes CMYK without ink.
  // Without an outline the call fails before anything is written, even the red fill.
  const Case cases[] = {
      {"fill and outline", &red, &black, true,
       "1.0000 0.0000 0.0000 rg\r\n0.0000 0.0000 1.0000 1.0000 re f\r\n/GS2 gs\r\n0.0000 g\r\n"},
      {"no fill", &noFill, &black, true, "/GS2 gs\r\n0.0000 g\r\n"},
      {"invisible outline", nullptr, &invisible, true, "0.0000 0.0000 0.0000 0.0000 k\r\n"},
      {"no outline", &red, nullptr, false, ""},
  };
  // The outline's overprint state (PreserveDocument is on) comes first.
  for (const Case& c : cases) {
    // A new page for each case keeps the texts apart and lets the state be called GS2 both times.
    Page page;
    const DISPATTRIB attributes{c.fill, c.outline};
    EXPECT_EQ(page.content->PaintStencilColors(&attributes), c.ok) << c.name;
    EXPECT_EQ(page.Text(), c.written) << c.name;
  }
  Page page;
  EXPECT_FALSE(page.content->PaintStencilColors(nullptr));
  EXPECT_EQ(page.Text(), "");
}

// Blend modes are transparency: PDF 1.3, PDF/X-1a, PDF/X-3 and PDF/A-1b
// have none.
TEST(ImagePaintStates, MergeModeIsABlendModeWhereTransparencyIs) {
  using enum PDFVersion;
  const struct {
    PDFVersion version;
    bool blends;
  } cases[] = {{kPDF13, false}, {kPDFX1a, false}, {kPDFX3, false}, {kPDFA1b, false},
               {kPDF14, true},  {kPDF15, true},   {kPDFX4, true}};
  for (const auto& c : cases) {
    Page page;
    page.document.settings->SetPDFVersion(static_cast<int32_t>(c.version));
    // The call answers true even where no blend mode may be written: leaving it out counts as
    // success, not failure.
    EXPECT_TRUE(page.content->SelectMergeMode(9)) << static_cast<int32_t>(c.version);
    const auto states = page.content->Resources()->Resources(Category::ExtGStates);
    if (!c.blends) {
      EXPECT_EQ(page.Text(), "") << static_cast<int32_t>(c.version);
      EXPECT_TRUE(states.empty()) << static_cast<int32_t>(c.version);
      continue;
    }
    // This has to stop the test on failure, because states[0] is read next.
    ASSERT_EQ(states.size(), 1u) << static_cast<int32_t>(c.version);
    // The list hands out base pointers; the cast relies on the category asked for.
    auto* state = static_cast<WPDFExtGStateResource*>(states[0]);
    // Name() already carries the leading slash, so adding the operator completes the line.
    EXPECT_EQ(page.Text(), ZuvPlatform::ToUtf8(state->Name()) + " gs\r\n");
    const std::string dictionary = testing::WriteObject(*state->State()).bytes;
    // The state also resets what an earlier one may have left: /SMask /None drops a soft mask and
    // /ca 1.000 makes non-stroking painting, which covers images, opaque again.
    EXPECT_NE(dictionary.find("/SMask /None"), std::string::npos) << dictionary;
    EXPECT_NE(dictionary.find("/BM /Multiply"), std::string::npos) << dictionary;
    EXPECT_NE(dictionary.find("/ca 1.000"), std::string::npos) << dictionary;
  }
  Page page;
  page.document.settings->SetPDFVersion(1);
  // Merge mode 0 needs no state: it succeeds and writes nothing.
  EXPECT_TRUE(page.content->SelectMergeMode(0));
  EXPECT_EQ(page.Text(), "");
}

}  // namespace
}  // namespace pympdf
