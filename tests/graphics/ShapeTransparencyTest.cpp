// Shapes under a transparency lens: the graphics state each lens selects
// (opacity, blend mode, luminosity mask), the group that composites a fill
// and outline sharing one lens, and the versions that write none of it.

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>

#include "graphics/WPDFExtGStateResource.h"
#include "graphics/WPDFMarkingContext.h"
#include "pdf/document/WPDFResources.h"
#include "pympdf/IPDFSettings.h"
#include "pympdf/Polycurve.h"
#include "support/ContentStreamText.h"
#include "support/HostDrawing.h"
#include "support/PdfInspect.h"
#include "support/TestContext.h"
#include "support/TestPdfDocument.h"

namespace pympdf {
namespace {

using Category = WPDFResources::Category;

constexpr int32_t kInch = 254000;

const RUV_FILL kBlack = RUV_FILL::Uniform(CLR_COLORSPEC::MakeRGB(0, 0, 0));

RUV_OUTLINE Pen() {
  RUV_OUTLINE pen;
  pen.width = kInch / 10;
  pen.lineJoin = 1;  // round: the pen reaches half its width
  pen.color = CLR_COLORSPEC::MakeRGB(0, 0, 255);
  return pen;
}

struct Page {
  explicit Page(int32_t pdfVersion = 1) {
    document.settings->SetPDFVersion(pdfVersion);
    document.settings->SetCompressText(false);
    // No overprint state ahead of every shape.
    document.settings->SetPreserveDocument(false);
    content = testing::OpenContentStream(document, document.textLayout);
  }
  std::string Text() { return testing::ContentStreamText(*content); }
  // Every object the page's graphics states own, as written: the states,
  // their masks and the masks' groups.
  std::string States() {
    std::string all;
    for (WPDFResource* r : content->Resources()->Resources(Category::ExtGStates))
      all += testing::WrittenBytes([r](WPDFFile* f) { return r->WriteObject(f); });
    return all;
  }
  std::string Forms() {
    std::string all;
    for (WPDFResource* r : content->Resources()->Resources(Category::Forms))
      all += testing::WrittenBytes([r](WPDFFile* f) { return r->WriteObject(f); });
    return all;
  }
  // A one-inch square with the fill and lens, bounded by its own extent.
  int32_t Square(const RUV_FILL* fill, const RUV_OUTLINE* outline, const RUV_LENS& lens,
                 const tagRECT* bounds) {
    WPDFShapeRecord record;
    record.fill = fill;
    record.outline = outline;
    record.lens = &lens;
    record.bounds = bounds;
    record.points = square.PointSpan();
    record.nodes = square.NodeSpan();
    return content->DrawShape(record);
  }

  testing::TestContext document;
  std::unique_ptr<WPDFMarkingContext> content;
  const PymCrv::PolycurveT square = PymCrv::PolycurveT().Rectangle({0, kInch, kInch, 0});
  const tagRECT bounds{0, kInch, kInch, 0};
};

// By the lens's fill and its two percentages: the opacity, whether a mask
// is made, and what the white under a PostScript texture turns into in
// the mask's grey (inverted, toned) when the lens greys the mask.
TEST(ShapeTransparency, OpacityAndMaskByLensFill) {
  RUV_FOUNTAINCOLOR stops[2] = {{CLR_COLORSPEC::MakeGRAY(0), 0, 50},
                                {CLR_COLORSPEC::MakeGRAY(255), 100, 50}};
  RUV_FOUNTAINFILL ramp;
  ramp.colors = stops;
  ramp.colorCount = 2;
  RUV_FILL fountain;
  fountain.type = RUV_FILL::kFountain;
  fountain.fountain = &ramp;
  // The patterns' cells: a tile no host draws here, and a one-pixel bitmap.
  RUV_TILE tile;
  tile.width = tile.height = kInch;
  tile.cell = {0, kInch, kInch, 0};
  const uint8_t pixel = 0;
  HostBitmapHeader header{1, 1, 72, 72, 1, &pixel};
  MEMMAN_HANDLE bitmap{&header};
  RUV_PATTERNFILL pattern;
  pattern.tile = &tile;
  pattern.bitmap = &bitmap;
  pattern.cellWidth = pattern.cellHeight = kInch;
  auto patternFill = [&](uint16_t type) {
    RUV_FILL fill;
    fill.type = type;
    fill.pattern = &pattern;
    return fill;
  };
  const RUV_FILL twoColor = patternFill(RUV_FILL::kTwoColorPattern);
  const RUV_FILL texture = patternFill(RUV_FILL::kVectorPattern);
  const RUV_FILL postScript = patternFill(RUV_FILL::kPostScriptPattern);
  RUV_FILL unknown;
  unknown.type = 5;
  struct Case {
    const char* name;
    const RUV_FILL* fill;
    double p1, p2;
    const char* opacity;
    bool mask;
    const char* maskGray;  // the first colour of the mask's group, or ""
  };
  const Case cases[] = {
      {"uniform 30 percent", &kBlack, 30, 100, "0.700", false, ""},
      {"uniform above 100 percent", &kBlack, 150, 100, "0.000", false, ""},
      {"uniform below 0 percent", &kBlack, -20, 100, "1.000", false, ""},
      {"pattern with a full second percentage", &twoColor, 30, 100, "0.700", false, ""},
      {"texture with a full second percentage", &texture, 40, 100, "0.600", false, ""},
      {"pattern whose opacity varies", &twoColor, 30, 60, "1.000", true, ""},
      {"texture with p1 100 inverts", &texture, 100, 40, "0.600", true, ""},
      {"PostScript texture inverts its white", &postScript, 100, 40, "0.600", true, "0.0000 g"},
      {"PostScript texture tones its white", &postScript, 30, 60, "1.000", true, "0.6980 g"},
      {"PostScript texture at 0 and 100 keeps its white", &postScript, 0, 0, "1.000", true,
       "1.0000 g"},
      {"fountain", &fountain, 0, 100, "1.000", true, ""},
      {"unknown fill type is opaque", &unknown, 30, 60, "1.000", false, ""},
  };
  for (const Case& c : cases) {
    Page page;
    const RUV_LENS lens = testing::TransparencyLens(c.fill, c.p1, c.p2);
    EXPECT_EQ(page.Square(&kBlack, nullptr, lens, &page.bounds), WPDFMarkingContext::kDone)
        << c.name;
    const std::string states = page.States();
    EXPECT_NE(states.find(std::string("/ca ") + c.opacity + "\r\n/CA " + c.opacity),
              std::string::npos)
        << c.name << "\n"
        << states;
    EXPECT_EQ(states.find("/SMask /None") == std::string::npos, c.mask) << c.name;
    if (c.mask) {
      EXPECT_NE(states.find("/Type /Mask\r\n/S /Luminosity\r\n/G "), std::string::npos) << c.name;
      EXPECT_NE(states.find("/S /Transparency"), std::string::npos) << c.name;
    }
    if (*c.maskGray != 0) {
      const size_t gray = states.find(" g\r\n", states.find("stream\r\n"));
      ASSERT_NE(gray, std::string::npos) << c.name;
      EXPECT_EQ(states.substr(gray - 6, 8), c.maskGray)
          << c.name << "\n"
          << states;
    }
    // The lens effect and the grey output last only while the mask draws.
    EXPECT_FALSE(page.document.lens.active) << c.name;
    EXPECT_EQ(page.document.settings->GetObjectColors(), 3) << c.name;
    const std::string text = page.Text();
    EXPECT_TRUE(testing::Balanced(text)) << c.name;
    EXPECT_NE(text.find("q\r\n/GS"), std::string::npos) << c.name << "\n" << text;
  }
}

TEST(ShapeTransparency, BlendModeIsWrittenWithTheOpacity) {
  Page page;
  RUV_LENS lens = testing::TransparencyLens(&kBlack, 50, 100);
  lens.blendMode = 9;
  ASSERT_EQ(page.Square(&kBlack, nullptr, lens, &page.bounds), WPDFMarkingContext::kDone);
  EXPECT_NE(page.States().find("/ca 0.500\r\n/CA 0.500\r\n/BM /Multiply"), std::string::npos);
}

// Without a rectangle of the lens or bounds of the shape, a lens that
// needs a box selects nothing; the shape is still painted, inside its own
// balanced state.
TEST(ShapeTransparency, LensWithoutABoxSelectsNothing) {
  for (const bool outlined : {false, true}) {
    Page page;
    const RUV_OUTLINE pen = Pen();
    const RUV_LENS lens = testing::TransparencyLens(&kBlack, 30, 100);
    EXPECT_EQ(page.Square(&kBlack, outlined ? &pen : nullptr, lens, nullptr),
              WPDFMarkingContext::kFailed);
    const std::string text = page.Text();
    EXPECT_EQ(text.find(" gs"), std::string::npos) << text;
    EXPECT_EQ(text.find(" Do"), std::string::npos) << text;
    EXPECT_NE(text.find(outlined ? "b\r\n" : "f\r\n"), std::string::npos) << text;
    EXPECT_TRUE(testing::Balanced(text));
    // The lens's own rectangle is box enough.
    Page boxed;
    RUV_LENS withRect = lens;
    withRect.hasRect = 1;
    withRect.rect = boxed.bounds;
    EXPECT_EQ(boxed.Square(&kBlack, outlined ? &pen : nullptr, withRect, nullptr),
              WPDFMarkingContext::kDone);
    EXPECT_NE(boxed.Text().find(" gs"), std::string::npos);
  }
}

// Fill and outline under one lens are one group painted under the lens's
// state: both are painted inside it, over the extent of the stroked shape,
// and the host's bounds are left as they were, however often it is drawn.
TEST(ShapeTransparency, FillAndOutlineShareOneGroup) {
  Page page;
  const RUV_OUTLINE pen = Pen();
  const RUV_LENS lens = testing::TransparencyLens(&kBlack, 50, 100);
  const tagRECT before = page.bounds;
  for (int i = 0; i < 2; ++i)
    ASSERT_EQ(page.Square(&kBlack, &pen, lens, &page.bounds), WPDFMarkingContext::kDone);
  EXPECT_EQ(page.bounds, before);
  const std::string text = page.Text();
  EXPECT_TRUE(std::regex_match(text, std::regex("(q\r\n/GS\\d+ gs\r\n/Fm\\d+ Do\r\nQ\r\n){2}")))
      << text;
  const std::string forms = page.Forms();
  // The pen reaches 3.6 points beyond the square on every side, at the
  // second drawing as at the first.
  const std::string box = "/BBox [-3.6000 -3.6000 75.6000 75.6000]";
  const size_t first = forms.find(box);
  ASSERT_NE(first, std::string::npos) << forms;
  EXPECT_NE(forms.find(box, first + 1), std::string::npos) << forms;
  // Inside: the group's placement, then fill and stroke in one operator.
  EXPECT_NE(forms.find("1.00000 0.00000 0.00000 1.00000 -3.6000 -3.6000 cm\r\n"),
            std::string::npos);
  EXPECT_NE(forms.find("3.6000 3.6000 m\r\n"), std::string::npos) << forms;
  EXPECT_NE(forms.find("h\r\nb\r\n"), std::string::npos) << forms;
}

// Below PDF 1.4 and in PDF/A-1b a lens writes nothing, and fill and
// outline are painted directly.
TEST(ShapeTransparency, VersionsWithoutTransparencyPaintOpaque) {
  for (const int32_t version : {0, 4, 5}) {
    Page page(version);
    const RUV_OUTLINE pen = Pen();
    const RUV_LENS lens = testing::TransparencyLens(&kBlack, 50, 100);
    EXPECT_EQ(page.Square(&kBlack, &pen, lens, &page.bounds), WPDFMarkingContext::kDone);
    const std::string text = page.Text();
    EXPECT_EQ(text.find(" gs"), std::string::npos) << version << "\n" << text;
    EXPECT_EQ(text.find(" Do"), std::string::npos) << version;
    EXPECT_NE(text.find("b\r\n"), std::string::npos) << version;
  }
}

}  // namespace
}  // namespace pympdf
