// Fountain fills and gradient meshes as a content stream and its shading
// objects hold them: the stitching function's pieces, bounds, exponents
// and encodings; the conical decode range; the square's operators; the
// image ramp; the mesh data; and what is refused with nothing written.

#include <gtest/gtest.h>

#include <zlib.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "graphics/WPDFMarkingContext.h"
#include "graphics/shading/WPDFShadingResource.h"
#include "pdf/document/WPDFResources.h"
#include "pympdf/DeviceNColor.h"
#include "pympdf/HostMesh.h"
#include "pympdf/IPDFSettings.h"
#include "support/ContentStreamText.h"
#include "support/HostFountain.h"
#include "support/TestContext.h"
#include "support/TestPdfDocument.h"

namespace pympdf {
namespace {

constexpr int32_t kInch = 254000;  // 72 points
// Left, top, right, bottom with y up. The square is 72 points wide, its centre is (36, 36) and
// half its diagonal is 50.91 points, the numbers behind the matrices and coordinates expected
// below.
const tagRECT kBounds{0, kInch, kInch, 0};

struct Page {
  explicit Page(int32_t pdfVersion = 1) {
    // The version is set before the stream is opened, so the stream finds it in place from the
    // start.
    document.settings->SetPDFVersion(pdfVersion);
    content = testing::OpenContentStream(document, document.textLayout);
  }
  std::string Text() { return testing::ContentStreamText(*content); }
  // Lets a test tell a refused fill that left a shading among the resources from one that left
  // none, which the stream's text alone would not show.
  size_t Shadings() const {
    return content->Resources()->Resources(WPDFResources::Category::Shadings).size();
  }
  // The objects of the content stream's resources, as written.
  std::string Objects() {
    // Dictionary entries such as /Bounds or /Decode are looked up in these bytes; the operators
    // that use the shading are in Text.
    return testing::WrittenBytes(
        [&](WPDFFile* f) { return content->Resources()->WriteObjects(f); });
  }
  // Has to stand before content: members are destroyed in reverse order, so the stream goes before
  // the document it was opened on.
  testing::TestContext document;
  std::unique_ptr<WPDFMarkingContext> content;
};

WPDFShapeRecord Square(const RUV_FILL* fill, const tagRECT* bounds = &kBounds) {
  WPDFShapeRecord record;
  record.kind = WPDFShapeRecord::kRectangle;
  record.fill = fill;
  // The gradient is laid over bounds, while rect is the path that clips it. The two coincide by
  // default, and a test can pass null or empty bounds without touching the path.
  record.bounds = bounds;
  record.rect = {0.0, 0.0, double{kInch}, double{kInch}};
  return record;
}

using Fountain = testing::HostFountain;

// Position and midpoint are percentages, and the midpoint counts for the piece that starts at this
// stop. The gray runs from 0 for black to 255 for white.
RUV_FOUNTAINCOLOR Stop(int32_t position, int32_t midpoint = 50, uint8_t gray = 0) {
  return {CLR_COLORSPEC::MakeGRAY(gray), position, midpoint};
}

// Gathers the first capture group of each match, so a pattern needs a group. Comparing the whole
// list also checks the number of matches.
std::vector<std::string> All(const std::string& text, const std::string& pattern) {
  std::vector<std::string> found;
  // Named because the iterator keeps a pointer to the expression and accepts no temporary. The
  // text may be a temporary of the caller, since the result holds copies.
  const std::regex re(pattern);
  for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator();
       ++it)
    found.push_back((*it)[1].str());
  return found;
}

TEST(FountainShading, StopsMakePiecesWithBoundsExponentsAndEncodings) {
  struct Case {
    const char* name;
    uint16_t type;
    std::vector<RUV_FOUNTAINCOLOR> stops;
    const char* bounds;
    const char* encode;
    // One for each piece, the /N of its power function. 1 is an even blend; with 2 the middle of a
    // piece has come only 0.5 * 0.5 = 0.25 of the way. A midpoint of 75 gives that directly, one
    // of 25 gives it with the piece run backwards.
    std::vector<std::string> exponents;
  };
  // A stitching function of k pieces takes k - 1 bounds and 2k encode numbers. Stops at 0, 40 and
  // 100 give the bound 0.4; the radial fill measures from the other end, 1 - 0.4 = 0.6, and
  // encodes its pieces as 1 0. In 0, 70, 30, 100 the 30 is read as 70, its piece has no length and
  // falls away, and 0.7 is the one bound left.
  const Case cases[] = {
      {"two stops: one piece, no bounds",
       RUV_FOUNTAINFILL::kLinear,
       {Stop(0), Stop(100)},
       "[]",
       "[0 1 ]",
       {"1.000"}},
      {"three stops",
       RUV_FOUNTAINFILL::kLinear,
       {Stop(0), Stop(40), Stop(100)},
       "[0.400 ]",
       "[0 1 0 1 ]",
       {"1.000", "1.000"}},
      {"radial: pieces in front, bounds from the far end, run backwards",
       RUV_FOUNTAINFILL::kRadial,
       {Stop(0), Stop(40), Stop(100)},
       "[0.600 ]",
       "[1 0 1 0 ]",
       {"1.000", "1.000"}},
      {"a midpoint of 25 runs every piece backwards",
       RUV_FOUNTAINFILL::kLinear,
       {Stop(0), Stop(50, 25), Stop(100)},
       "[0.500 ]",
       "[1 0 1 0 ]",
       {"1.000", "2.000"}},
      {"a first stop above 0 still gives k - 1 bounds",
       RUV_FOUNTAINFILL::kLinear,
       {Stop(20), Stop(60), Stop(100)},
       "[0.600 ]",
       "[0 1 0 1 ]",
       {"1.000", "1.000"}},
      {"two pieces from 0 keep the bound 0",
       RUV_FOUNTAINFILL::kLinear,
       {Stop(0, 75), Stop(0), Stop(100)},
       "[0.000 ]",
       "[0 1 0 1 ]",
       {"2.000", "1.000"}},
      {"stops at one place make no piece",
       RUV_FOUNTAINFILL::kLinear,
       {Stop(0), Stop(50), Stop(50), Stop(100)},
       "[0.500 ]",
       "[0 1 0 1 ]",
       {"1.000", "1.000"}},
      {"positions out of order read as no earlier than the last",
       RUV_FOUNTAINFILL::kLinear,
       {Stop(0), Stop(70), Stop(30, 50, 9), Stop(100)},
       "[0.700 ]",
       "[0 1 0 1 ]",
       {"1.000", "1.000"}},
  };
  for (const Case& c : cases) {
    Page page;
    Fountain fountain(c.type, c.stops);
    // Ends the test on failure, since without a shading the searches below would only report empty
    // lists.
    ASSERT_TRUE(page.content->ApplyFill(Square(&fountain.fill))) << c.name;
    const std::string objects = page.Objects();
    // A list of exactly one match: even a single piece is wrapped in a stitching function, with
    // empty bounds.
    EXPECT_EQ(All(objects, "/Bounds (\\[[^\\]]*\\])"), std::vector<std::string>{c.bounds})
        << c.name;
    EXPECT_EQ(All(objects, "/Encode (\\[[^\\]]*\\])"), std::vector<std::string>{c.encode})
        << c.name;
    EXPECT_EQ(All(objects, "/N ([0-9.]+)"), c.exponents) << c.name;
    // In PDF type 2 is an axial shading and type 3 a radial one.
    EXPECT_EQ(All(objects, "/ShadingType (\\d)"),
              std::vector<std::string>{c.type == RUV_FOUNTAINFILL::kLinear ? "2" : "3"})
        << c.name;
  }
}

TEST(FountainShading, AxialAndRadialGeometry) {
  {
    Page page;
    Fountain fountain(RUV_FOUNTAINFILL::kLinear, {Stop(0), Stop(100)});
    ASSERT_TRUE(page.content->ApplyFill(Square(&fountain.fill)));
    const std::string objects = page.Objects();
    // The axis runs through the middle of the bounds, from (0, 36) to (72, 36), already in points.
    EXPECT_NE(objects.find("/Coords [0.00 36.00 72.00 36.00]\r\n/Extend [true true]\r\n"),
              std::string::npos)
        << objects;
    EXPECT_EQ(page.Text().find(" cm"), std::string::npos) << "an axial shading needs no matrix";
  }
  {
    Page page;
    Fountain fountain(RUV_FOUNTAINFILL::kRadial, {Stop(0), Stop(100)});
    ASSERT_TRUE(page.content->ApplyFill(Square(&fountain.fill)));
    // The circles are given in a unit space, with radii 0 to 0.5 about the origin. The matrix
    // scales by 2 * 50.91 = 101.82 and moves the origin to (36, 36), so the outer circle just
    // reaches the corners of the square.
    EXPECT_NE(page.Objects().find("/Coords [0.00 0.00 0.00 0.00 0.00 0.50]"), std::string::npos);
    // Both axes twice the farthest corner's distance, half the diagonal.
    EXPECT_NE(page.Text().find("101.82338 0.00000 0.00000 101.82338 36.0000 36.0000 cm"),
              std::string::npos)
        << page.Text();
  }
}

TEST(FountainShading, ConicalDecodeRangeCoversTheBoundsBeyondItsAxes) {
  // The pad shortens the axes to a share of the farthest corner's
  // distance: b / a is 1 / that share.
  const std::pair<int32_t, const char*> cases[] = {
      {0, "[-1.00 1.00 -1.00 1.00 0.00 1.00]"},  // b / a 1
      {40, "[-2.00 2.00 -2.00 2.00 0.00 1.00]"},  // 1.67
      {62, "[-3.00 3.00 -3.00 3.00 0.00 1.00]"},  // 2.63
  };
  // The shares are 1, 0.6 and 0.38. The range is b / a taken up to a whole number: 1 / 0.6 = 1.67
  // gives 2 and 1 / 0.38 = 2.63 gives 3. A range of 1 would not hold the mesh points beyond the
  // axes.
  for (const auto& [pad, decode] : cases) {
    Page page;
    Fountain fountain(RUV_FOUNTAINFILL::kConical, {Stop(0), Stop(100)});
    // The fill refers to this record, so a change made after the constructor still reaches
    // ApplyFill.
    fountain.record.edgePad = pad;
    ASSERT_TRUE(page.content->ApplyFill(Square(&fountain.fill)));
    EXPECT_EQ(All(page.Objects(), "/Decode (\\[[^\\]]*\\])"), std::vector<std::string>{decode})
        << pad;
    // The marks give the centre in host units, 127000 being half an inch, although path and matrix
    // are in points.
    EXPECT_NE(page.Text().find("/ConicalFill BMC \r\n/ConicalParam << /x0 127000.0000 /y0 "
                               "127000.0000 /x1 "),
              std::string::npos)
        << page.Text();
  }
}

// Clip and background are in page points, so they come ahead of cm, which scales by 72 and moves
// the origin to the centre. The sh operator paints the whole current clip, so the clip must be in
// force by then. EMC closes the marked content before Q restores the state.
TEST(FountainShading, SquareIsClipBackgroundMatrixMarksShadingInThatOrder) {
  Page page;
  // White at 0 and black at 100; the white of the first stop returns as the background, 1.0000 g.
  Fountain fountain(RUV_FOUNTAINFILL::kSquare, {Stop(0, 50, 255), Stop(100)});
  ASSERT_TRUE(page.content->ApplyFill(Square(&fountain.fill)));
  EXPECT_EQ(std::regex_replace(page.Text(), std::regex("/Sh\\d+"), "/ShN"),
            "q\r\n"
            "0.0000 0.0000 72.0000 72.0000 re W\r\nn\r\n"
            "1.0000 g\r\n0.0000 0.0000 72.0000 72.0000 re f\r\n"
            "72.00000 0.00000 0.00000 72.00000 36.0000 36.0000 cm\r\n"
            "/SquareFill2 BMC \r\n"
            "/SquareParam2 << /x0 127000.0000 /y0 127000.0000 /x1 254000.0000 /y1 127000.0000 "
            "/x2 127000.0000 /y2 254000.0000 >>DP \r\n"
            "/ShN sh\r\nEMC\r\nQ\r\n");
  const std::string objects = page.Objects();
  EXPECT_NE(objects.find("/ShadingType 4\r\n"), std::string::npos);
  // Half a unit times the matrix's 72 is 36 points either way from the centre, so the range spans
  // the bounds exactly.
  EXPECT_NE(objects.find("/Decode [-0.50 0.50 -0.50 0.50 0.00 1.00]"), std::string::npos);
}

TEST(FountainShading, FillsThatCannotBeMadeWriteNothing) {
  // The colour's only plate is number 99, which yields no ink, so no colour space can be built for
  // the stop.
  WClrColorSpaceDeviceN unusable;
  unusable.AddPlate(99);
  const CLR_COLORSPEC odd = CLR_COLORSPEC::MakeDeviceN(
      std::make_shared<WClrColorDeviceN>(unusable, std::vector<uint16_t>{50}, 100));
  // Top and bottom are both 0: an inch wide, but without height.
  const tagRECT empty{0, 0, kInch, 0};
  struct Case {
    const char* name;
    uint16_t type;
    std::vector<RUV_FOUNTAINCOLOR> stops;
    const tagRECT* bounds;
    // With 10 steps a linear fill is written as an image, with 256 as a shading. Both ways have to
    // refuse empty bounds, hence the two linear cases.
    int32_t steps = 256;
  };
  const Case cases[] = {
      {"no bounds", RUV_FOUNTAINFILL::kLinear, {Stop(0), Stop(100)}, nullptr},
      {"empty bounds, stepped linear", RUV_FOUNTAINFILL::kLinear, {Stop(0), Stop(100)}, &empty, 10},
      {"empty bounds, linear", RUV_FOUNTAINFILL::kLinear, {Stop(0), Stop(100)}, &empty},
      {"empty bounds, conical", RUV_FOUNTAINFILL::kConical, {Stop(0), Stop(100)}, &empty},
      {"empty bounds, square", RUV_FOUNTAINFILL::kSquare, {Stop(0), Stop(100)}, &empty},
      {"no fountain type", 7, {Stop(0), Stop(100)}, &kBounds},
      {"a DeviceN stop of no usable plate",
       RUV_FOUNTAINFILL::kLinear,
       {{odd, 0, 50}, Stop(100)},
       &kBounds},
  };
  for (const Case& c : cases) {
    Page page;
    page.document.settings->SetConvertSpotColorTo(0);
    Fountain fountain(c.type, c.stops);
    fountain.record.steps = c.steps;
    // The refusal has to come before the first q. Operators written up to a late failure would
    // leave a clip or an open q behind for whatever is drawn next.
    EXPECT_FALSE(page.content->ApplyFill(Square(&fountain.fill, c.bounds))) << c.name;
    EXPECT_EQ(page.Text(), "") << c.name;
    EXPECT_EQ(page.Shadings(), 0u) << c.name;
    // 3 is the native setting. A fill that gives up has to leave it in force, or later objects
    // would be written in another colour model.
    EXPECT_EQ(page.document.settings->GetObjectColors(), 3) << c.name << ": native again";
  }
  {
    // Text runs with no text collected: nothing to clip, nothing painted.
    Page page;
    Fountain fountain(RUV_FOUNTAINFILL::kLinear, {Stop(0), Stop(100)});
    WPDFShapeRecord text = Square(&fountain.fill);
    text.kind = WPDFShapeRecord::kTextRun;
    // A text run takes its area from the text layout and not from rect. This layout has collected
    // nothing, so there is nothing to paint, and the answer true tells it apart from a fill that
    // cannot be made.
    page.content->textLayout = &page.document.textLayout;
    EXPECT_TRUE(page.content->ApplyFill(text));
    EXPECT_EQ(page.Text(), "");
    EXPECT_EQ(page.Shadings(), 0u);
  }
  {
    // One stop is a plain fill of its colour.
    Page page;
    // 51 / 255 = 0.2. With one stop there is nothing to blend, so even the radial type ends as a
    // plain rectangle inside its own q and Q.
    Fountain fountain(RUV_FOUNTAINFILL::kRadial, {Stop(0, 50, 51)});
    EXPECT_TRUE(page.content->ApplyFill(Square(&fountain.fill)));
    EXPECT_EQ(page.Text(), "q\r\n0.2000 g\r\n0.0000 0.0000 72.0000 72.0000 re f\r\nQ\r\n");
  }
}

TEST(FountainShading, NativeModelFollowsTheStops) {
  const CLR_COLORSPEC rgb = CLR_COLORSPEC::MakeRGB(0, 0, 0),
                      cmyk = CLR_COLORSPEC::MakeCMYK(0, 0, 0, 0), gray = CLR_COLORSPEC::MakeGRAY(0),
                      lab{CLR_COLORSPEC::kLab, {50, 0, 0, 0}, 100};
  struct Case {
    std::vector<CLR_COLORSPEC> colors;
    int32_t model;
    const char* space;
  };
  // Mixed stops share one model: an RGB stop takes gray along to RGB, and a CMYK stop takes RGB
  // along to CMYK.
  const Case cases[] = {
      {{gray, gray}, 2, "/DeviceGray"},
      {{gray, rgb}, 0, "/DeviceRGB"},
      {{cmyk, rgb}, 1, "/DeviceCMYK"},
      {{lab, rgb}, 1, "/DeviceCMYK"},  // the default
  };
  for (const Case& c : cases) {
    std::vector<RUV_FOUNTAINCOLOR> stops;
    // Two colours in each case, so i * 100 gives the positions 0 and 100.
    for (size_t i = 0; i < c.colors.size(); ++i)
      stops.push_back({c.colors[i], static_cast<int32_t>(i * 100), 50});
    Fountain fountain(RUV_FOUNTAINFILL::kLinear, stops);
    // The choice is checked by itself first, then through ApplyFill, where the same model has to
    // turn up as the colour space in the written objects.
    EXPECT_EQ(WPDFMarkingContext::ChooseFountainColorModel(&fountain.record, 1), c.model);
    Page page;
    ASSERT_TRUE(page.content->ApplyFill(Square(&fountain.fill)));
    EXPECT_NE(page.Objects().find(std::string("/ColorSpace ") + c.space), std::string::npos)
        << c.space;
  }
}

TEST(FountainShading, SpotTintsAreASeparationAndAnInkWithProcessADeviceNSpace) {
  // The ink at a tint of 20 percent, given with a CMYK colour for it. The copy below is the same
  // ink at 80 percent, so between the two only the tint changes and one component is enough.
  const CLR_COLORSPEC ink = CLR_COLORSPEC::MakeSPOT(0, CLR_COLORSPEC::MakeCMYK(0, 50, 100, 0), 20);
  CLR_COLORSPEC full = ink;
  full.SetDensity(80);
  {
    Page page;
    // With 0 here the ink stays an ink in the output, which the Separation and DeviceN checks rely
    // on.
    page.document.settings->SetConvertSpotColorTo(0);
    Fountain fountain(RUV_FOUNTAINFILL::kLinear, {{ink, 0, 50}, {full, 100, 50}});
    ASSERT_TRUE(page.content->ApplyFill(Square(&fountain.fill)));
    const std::string objects = page.Objects();
    EXPECT_NE(objects.find("/Separation"), std::string::npos);
    EXPECT_NE(objects.find("/C0 [0.200 ]\r\n/C1 [0.800 ]"), std::string::npos) << objects;
  }
  {
    // Blended through hue, two tints pass through their middle tint where
    // the blend rate puts it.
    Page page;
    page.document.settings->SetConvertSpotColorTo(0);
    Fountain fountain(RUV_FOUNTAINFILL::kLinear, {{ink, 0, 50}, {full, 100, 50}});
    fountain.record.hsbBlends = true;
    // The middle tint is (20 + 80) / 2 = 50, and the rate of 30 puts it at 0.3. The single blend
    // thus becomes two pieces, 0.2 to 0.5 and 0.5 to 0.8.
    fountain.record.blendRateValue = 30;
    ASSERT_TRUE(page.content->ApplyFill(Square(&fountain.fill)));
    // The shading and its function, after the ink's space.
    const std::string all = page.Objects();
    // The ink's space brings a C0 and C1 of its own, which All would pick up too, so the search
    // begins at the shading.
    const std::string objects = all.substr(all.find("/ShadingType"));
    EXPECT_EQ(All(objects, "/C0 \\[([^\\]]*)\\]"), (std::vector<std::string>{"0.200 ", "0.500 "}));
    EXPECT_EQ(All(objects, "/C1 \\[([^\\]]*)\\]"), (std::vector<std::string>{"0.500 ", "0.800 "}));
    EXPECT_EQ(All(objects, "/Bounds (\\[[^\\]]*\\])"), std::vector<std::string>{"[0.300 ]"});
  }
  {
    Page page;
    page.document.settings->SetConvertSpotColorTo(0);
    // The two stops have no plate in common, so the space needs five components: the ink, then C,
    // M, Y and K. The blend goes from 0.2 of the ink alone to full cyan without ink.
    Fountain fountain(RUV_FOUNTAINFILL::kLinear,
                      {{ink, 0, 50}, {CLR_COLORSPEC::MakeCMYK(100, 0, 0, 0), 100, 50}});
    ASSERT_TRUE(page.content->ApplyFill(Square(&fountain.fill)));
    const std::string objects = page.Objects();
    // The ink, then the four process plates.
    EXPECT_NE(objects.find("/DeviceN"), std::string::npos);
    EXPECT_NE(objects.find("/C0 [0.200 0.000 0.000 0.000 0.000 ]\r\n"
                           "/C1 [0.000 1.000 0.000 0.000 0.000 ]"),
              std::string::npos)
        << objects;
  }
}

TEST(FountainShading, SteppedRampIsAnInlineImageBetweenItsPads) {
  for (const bool ascii85 : {false, true}) {
    Page page;
    // 0 writes objects in RGB, so the gray stops come out as three-component colours and
    // three-byte pixels.
    page.document.settings->SetObjectColors(0);
    if (ascii85) page.document.settings->SetPortability(2);
    Fountain fountain(RUV_FOUNTAINFILL::kLinear, {Stop(0, 50, 0), Stop(100, 50, 255)});
    // Ten steps make an image ten pixels wide and one high, which the matrix stretches over the
    // square.
    fountain.record.steps = 10;
    ASSERT_TRUE(page.content->ApplyFill(Square(&fountain.fill)));
    const std::string text = page.Text();
    // The image's square over the axis: its length along, twice the
    // diagonal across; pads reach E = 10 × D / L + 0.1 beyond its tenths.
    const std::string head =
        "q\r\n0.0000 0.0000 72.0000 72.0000 re W\r\nn\r\n"
        "72.00000 0.00000 -0.00000 203.64675 0.0000 -65.8234 cm\r\n"
        "0.0000 0.0000 0.0000 rg\r\n0.1000 0.0000 -14.2421 1.0000 re f\r\n"
        "1.0000 1.0000 1.0000 rg\r\n0.9000 0.0000 14.2421 1.0000 re f\r\nBI\r\n";
    // With D = 101.82 and L = 72, E is 14.142 + 0.1 = 14.242. The image is 2 * 101.82 = 203.65
    // points high and starts at 36 - 101.82 = -65.82. The pads begin at 0.1 and 0.9, so each lies
    // under an outer pixel; the image is painted after them and covers the overlap, which leaves
    // no gap.
    ASSERT_EQ(text.substr(0, head.size()), head) << text;
    const size_t id = text.find("ID ");
    // Pixel data can hold any bytes, so the end is looked for with the line ends and the Q around
    // EI, not by the two letters alone.
    const size_t ei = text.find("\r\nEI\r\nQ\r\n");
    ASSERT_NE(ei, std::string::npos);
    if (ascii85) {
      EXPECT_EQ(text.substr(head.size(), id - head.size()),
                "/H 1 /W 10 /CS /RGB /BPC 8 /F [/A85]\r\n");
      // ASCII85 data ends in the marker ~> and a line end, followed by the line end that belongs
      // to EI.
      EXPECT_EQ(text.substr(ei - 4, 4), "~>\r\n");
    } else {
      EXPECT_EQ(text.substr(head.size(), id - head.size()), "/H 1 /W 10 /CS /RGB /BPC 8 /F []\r\n");
      // Starts behind the three characters of the ID operator. Ten pixels of three bytes make 30,
      // and the last pixel begins at 9 * 3 = 27. The first and last have exactly the colours of
      // the two stops.
      const std::string pixels = text.substr(id + 3, ei - id - 3);
      ASSERT_EQ(pixels.size(), 30u);
      EXPECT_EQ(pixels.substr(0, 3), std::string(3, '\0'));
      EXPECT_EQ(pixels.substr(27), std::string(3, '\xFF'));
    }
  }
}

// The data of the written shading stream, inflated.
std::string Inflated(const std::string& written) {
  // Objects written earlier may hold streams too, such as a colour space's function, so the data
  // is taken from the shading's dictionary onwards.
  const size_t shading = written.find("/ShadingType");
  if (shading == std::string::npos) return {};
  const std::string data = testing::StreamData(written.substr(shading));
  // 64 KB is plenty for meshes of a few hundred bytes. uncompress does not grow its output: larger
  // data would make it fail, and the empty result would then fail the caller's checks.
  std::string out(1 << 16, '\0');
  // Goes in as the room in the buffer and comes back as the number of bytes inflated, which the
  // resize below needs.
  uLongf size = out.size();
  if (uncompress(reinterpret_cast<Bytef*>(out.data()), &size,
                 reinterpret_cast<const Bytef*>(data.data()), data.size()) != Z_OK)
    return {};
  out.resize(size);
  return out;
}

std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  // The loop variable is unsigned because a plain char of 0xFF may be negative, and the shift
  // would then index before the digits. A byte gives two characters, so offsets into the text are
  // twice those in the data.
  for (const unsigned char c : bytes) out += {digits[c >> 4], digits[c & 15]};
  return out;
}

// One full patch over a 3 by 3 unit grid of points and two continuations
// to its right, in gray.
struct StripMesh {
  StripMesh() {
    const auto p = [](int x, int y) { return tagPOINT{x * 1000, y * 1000}; };
    // Up the left side from (0, 0), along the top, down the right side and back along the bottom,
    // without repeating the first point.
    points = {p(0, 0), p(0, 1), p(0, 2), p(0, 3), p(1, 3), p(2, 3),
              p(3, 3), p(3, 2), p(3, 1), p(3, 0), p(2, 0), p(1, 0)};
    // A continuation takes one side from the patch before it, so it brings 8 points instead of 12
    // and 2 colours instead of 4. That makes 12 + 8 + 8 = 28 points and 4 + 2 + 2 = 8 colours.
    for (int patch = 1; patch <= 2; ++patch)
      for (const tagPOINT q :
           {p(1, 3), p(2, 3), p(3, 3), p(3, 2), p(3, 1), p(3, 0), p(2, 0), p(1, 0)})
        points.push_back({q.x + patch * 3000, q.y});
    // The end marker is an entry of its own, so three patches hand over four flags.
    flags = {{PatchProperties::kFullPatch},
             {PatchProperties::kContinuation},
             {PatchProperties::kContinuation},
             {PatchProperties::kEndOfPatches}};
    for (uint8_t g : {10, 20, 30, 40, 50, 60, 70, 80}) colors.push_back(CLR_COLORSPEC::MakeGRAY(g));
    // The mesh only points into the vectors. Their elements may be changed in place, but growing a
    // vector could move its storage, and a copy of the struct would still point into the original.
    mesh = {points.data(), static_cast<int32_t>(points.size()),
            flags.data(),  static_cast<int32_t>(flags.size()),
            colors.data(), static_cast<int32_t>(colors.size())};
  }
  std::vector<tagPOINT> points;
  std::vector<PatchProperties> flags;
  std::vector<CLR_COLORSPEC> colors;
  WCoonsMesh mesh;
};

TEST(FountainShading, MeshDataScaleToTheBoxAndReverseEveryOtherContinuation) {
  Page page;
  StripMesh strip;
  // The points span 9000 by 3000 units. One unit more each way gives the matrix: 9001 / 254000 *
  // 72 = 2.55146, and 3001 gives 0.85068.
  ASSERT_EQ(page.content->DrawMesh(&strip.mesh, 0, nullptr, nullptr), WPDFMarkingContext::kDone);
  // The unit square over the box, a host unit larger than the data's box.
  EXPECT_NE(page.Text().find("2.55146 0.00000 0.00000 0.85068 0.0000 0.0000 cm\r\n/Sh"),
            std::string::npos)
      << page.Text();
  const std::string objects = page.Objects();
  EXPECT_NE(objects.find("/ShadingType 6\r\n"), std::string::npos);
  EXPECT_NE(objects.find("/BitsPerCoordinate 32\r\n/BitsPerComponent 8\r\n/BitsPerFlag 8\r\n"
                         "/Decode [0 1 0 1 0 1]\r\n"),
            std::string::npos)
      << objects;
  const std::string data = Hex(Inflated(objects));
  // 1 flag byte + 12 points of 8 bytes + 4 colours; then 1 + 8 × 8 + 2.
  ASSERT_EQ(data.size(), 2u * (101 + 67 + 67));
  // Counts in hex characters: 2 for the flag byte, then 16 for each point, 8 of x and 8 of y with
  // the high byte first.
  const auto point = [&](size_t patchStart, int index) {
    return data.substr(patchStart + 2 + 16 * index, 16);
  };
  // x 0 is the box's left, 9000 its right; y 3000 its top.
  EXPECT_EQ(point(0, 0), "0000000000000000");
  // The fourth point is the upper left corner, (0, 3000): x at 0 and y at the full 32-bit value,
  // which stands for 1.
  EXPECT_EQ(point(0, 3), "00000000FFFFFFFF");
  EXPECT_EQ(data.substr(2 + 16 * 12, 8), "0A141E28") << "the four corner grays";
  const size_t second = 2 * 101, third = 2 * (101 + 67);
  // Flag 2 joins a patch to the side from the 7th to the 10th point of the one before. In the
  // first patch this side runs downwards, so the next patch goes on from the bottom and its points
  // must be reversed. Its own such side then runs upwards, so the third patch goes on from the top
  // and keeps the order it was given.
  EXPECT_EQ(data.substr(second, 2), "02");
  // The first continuation runs back: its last point, (4000, 0), first.
  EXPECT_EQ(point(second, 0), "71C71C7100000000");
  EXPECT_EQ(point(second, 7), "71C71C71FFFFFFFF");
  // Grays 50 and 60 are 32 and 3C in hex; they change places because the corners they belong to
  // were reversed.
  EXPECT_EQ(data.substr(second + 2 + 16 * 8, 4), "3C32") << "its two colours swapped";
  // The second runs forwards: (7000, 3000) first; (9000, 3000) is the right edge.
  EXPECT_EQ(point(third, 0), "C71C71C6FFFFFFFF");
  EXPECT_EQ(point(third, 2), "FFFFFFFFFFFFFFFF");
  EXPECT_EQ(data.substr(third + 2 + 16 * 8, 4), "4650");
}

TEST(FountainShading, DeviceNMeshDecodesEveryPlate) {
  Page page;
  page.document.settings->SetConvertSpotColorTo(0);
  WClrColorSpaceDeviceN plates;
  // The order in which plates are added is the order of the values in a colour and of the bytes in
  // the data: cyan, black, ink.
  plates.AddPlate(WClrColorSpaceDeviceN::kCyan);
  plates.AddPlate(WClrColorSpaceDeviceN::kBlack);
  plates.AddColorPlate(CLR_COLORSPEC::MakeSPOT(0, CLR_COLORSPEC::MakeCMYK(0, 90, 80, 0), 100),
                       WClrColorSpaceDeviceN::kSpotPlate);
  StripMesh strip;
  // Replaces the colours in place, so the pointer in the mesh stays valid. Cyan rises by 10
  // percent from one colour to the next.
  for (size_t i = 0; i < strip.colors.size(); ++i)
    strip.colors[i] = CLR_COLORSPEC::MakeDeviceN(std::make_shared<WClrColorDeviceN>(
        plates, std::vector<uint16_t>{static_cast<uint16_t>(i * 10), 0, 100}, 100));
  strip.mesh.deviceN = &plates;
  ASSERT_EQ(page.content->DrawMesh(&strip.mesh, 0, nullptr, nullptr), WPDFMarkingContext::kDone);
  const std::string objects = page.Objects();
  // Two pairs for x and y and one for each of the three plates. In the data below, 10 percent of
  // 255 is 25.5, cut to 25 or hex 19, and 20 percent is 51 or hex 33.
  EXPECT_NE(objects.find("/Decode [0 1 0 1 0 1 0 1 0 1]\r\n"), std::string::npos) << objects;
  // The first corners' plates: cyan 0, 10 and 20 percent, no black, the
  // ink in full.
  EXPECT_EQ(Hex(Inflated(objects)).substr(2 + 16 * 12, 18),
            "0000FF"
            "1900FF"
            "3300FF");
}

TEST(FountainShading, MeshesThatCannotBeDrawnAnswerWithNothingWritten) {
  struct Case {
    const char* name;
    // Takes a mesh that would be drawn and breaks one thing, in the counts of the mesh or in the
    // vectors it points to.
    std::function<void(StripMesh&, Page&)> spoil;
    int32_t answer;
  };
  // The patches take 8 colours and 28 points, so 7 and 27 are each one too few. An end marker in
  // first place is no error: the mesh merely has no patches and is answered with 0, while a patch
  // count of 0 is refused.
  const Case cases[] = {
      {"no colours", [](StripMesh& s, Page&) { s.mesh.colorCount = 0; }, 200},
      {"fewer colours than the patches take", [](StripMesh& s, Page&) { s.mesh.colorCount = 7; },
       200},
      {"fewer points than the patches take", [](StripMesh& s, Page&) { s.mesh.pointCount = 27; },
       200},
      {"no patches", [](StripMesh& s, Page&) { s.mesh.patchCount = 0; }, 200},
      {"a box of no height",
       [](StripMesh& s, Page&) {
         for (tagPOINT& p : s.points) p.y = 0;
       },
       200},
      {"a continuation first", [](StripMesh& s, Page&) { s.flags[0].flag = 2; }, 200},
      {"an empty mesh", [](StripMesh& s, Page&) { s.flags[0].flag = 4; }, 0},
  };
  for (const Case& c : cases) {
    Page page;
    StripMesh strip;
    c.spoil(strip, page);
    EXPECT_EQ(page.content->DrawMesh(&strip.mesh, 0, nullptr, nullptr), c.answer) << c.name;
    // Holds for the empty mesh too, where the answer is success but there is nothing to write.
    EXPECT_EQ(page.Text(), "") << c.name;
    EXPECT_EQ(page.Shadings(), 0u) << c.name;
  }
  Page page;
  // A null mesh gets the same answer as a broken one.
  EXPECT_EQ(page.content->DrawMesh(nullptr, 0, nullptr, nullptr), 200);
}

}  // namespace
}  // namespace pympdf
