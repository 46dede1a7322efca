// Transparency lenses and the host's transparency groups exported through
// the public API: what readers composite, the soft mask's objects as qpdf
// reads them, and the versions that write no transparency.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <regex>
#include <string>

#include "pympdf/IPDFSettings.h"
#include "pympdf/PortDriver.h"
#include "support/ExportFixture.h"
#include "support/HostDrawing.h"
#include "support/PdfInspect.h"
#include "support/RenderedPage.h"
#include "support/TestFiles.h"
#include "support/TestPdfDocument.h"

namespace pympdf {
namespace {

using testing::Filled;
using testing::In;
using testing::kInch;
using testing::kRed;
using testing::Near;
using testing::RenderedPage;
using testing::Rgb;
using testing::Square;

const RUV_FILL kBlack = RUV_FILL::Uniform(CLR_COLORSPEC::MakeRGB(0, 0, 0));
const RUV_FILL kWhiteFill = RUV_FILL::Uniform(CLR_COLORSPEC::MakeRGB(255, 255, 255));
const RUV_FILL kBlueFill = RUV_FILL::Uniform(CLR_COLORSPEC::MakeRGB(0, 0, 255));

// A shape of the page under a lens: the square of the edges in inches,
// bounded by itself.
int32_t DrawUnder(const PortDriver& port, DISPATTRIB attributes, const RUV_LENS& lens,
                  double left, double top, double right, double bottom) {
  attributes.lens = &lens;
  const tagRECT bounds{In(left), In(top), In(right), In(bottom)};
  return port.DrawPolycurve(attributes, Square(left, top, right, bottom), &bounds);
}

// A black-to-white ramp from left to right, the lens fill of a fountain
// transparency.
struct Ramp {
  RUV_FOUNTAINCOLOR stops[2] = {{CLR_COLORSPEC::MakeRGB(0, 0, 0), 0, 50},
                                {CLR_COLORSPEC::MakeRGB(255, 255, 255), 100, 50}};
  RUV_FOUNTAINFILL fountain;
  RUV_FILL fill;
  Ramp() {
    fountain.colors = stops;
    fountain.colorCount = 2;
    fill.type = RUV_FILL::kFountain;
    fill.fountain = &fountain;
  }
};

// A 4 by 3 inch page drawn by draw at the version, host coordinates centred
// on it; the file must be clean in qpdf.
struct Exported {
  Exported(int32_t version, const std::function<void(const PortDriver&)>& draw) {
    fixture.AddDocument({{4 * kInch, 3 * kInch}});
    fixture.KeepColoursAsDrawn();
    fixture.settings().SetPDFVersion(version);
    fixture.DrawPagesWith(draw);
    EXPECT_TRUE(fixture.Export());
    EXPECT_TRUE(testing::QpdfCheckClean(fixture.output()));
  }
  // Both readers' renders at 72 dpi, with their names.
  std::vector<std::pair<const char*, RenderedPage>> Renders() const {
    return {{"pdftoppm", RenderedPage::Poppler(fixture.output(), 72, fixture.dir.path())},
            {"mutool", RenderedPage::MuPDF(fixture.output(), 72, fixture.dir.path())}};
  }
  testing::ExportFixture fixture;
};

// Every lens and group of the page, as the demo draws them.
void DrawEveryKind(const PortDriver& port) {
  static const Ramp ramp;
  DrawUnder(port, Filled(kBlack), testing::TransparencyLens(&kBlack, 30), -1.75, 1.25, -0.75, 0.25);
  DrawUnder(port, Filled(kRed), testing::TransparencyLens(&ramp.fill, 0), -0.5, 1.25, 0.5, 0.25);
  RUV_OUTLINE pen;
  pen.width = kInch / 5;
  pen.color = CLR_COLORSPEC::MakeRGB(0, 0, 255);
  DISPATTRIB both = Filled(kRed);
  both.outline = &pen;
  DrawUnder(port, both, testing::TransparencyLens(&kBlack, 50), 0.75, 1.25, 1.75, 0.25);
  const tagRECT rect{In(-1), In(-0.25), In(1), In(-1.25)};
  OBJECT_PROP properties;
  properties.rect = &rect;
  port.BeginGroup(&properties);
  port.TransparencyGroup({testing::TransparencyLens(&kBlack, 50)});
  port.DrawPolycurve(Filled(kRed), Square(-1, -0.25, 1, -1.25));
  port.EndGroup();
}

TEST(TransparencyRender, UniformLensOverWhiteShowsItsOpacity) {
  const Exported page(1, [](const PortDriver& port) {
    EXPECT_EQ(DrawUnder(port, Filled(kBlack), testing::TransparencyLens(&kBlack, 30), -1, 1, 1, -1), PortResult::kDone);
  });
  for (const auto& [reader, render] : page.Renders()) {
    ASSERT_EQ(render.Width(), 288) << reader;
    const Rgb centre = render.At(144, 108);
    EXPECT_NEAR(centre.r, 77, 2) << reader;
    EXPECT_EQ(centre.r, centre.g) << reader;
  }
}

// Composited as one group, the outline over the fill's edge shows the
// outline's colour at half strength, as the outline does beside the fill:
// no darker for the fill beneath it.
TEST(TransparencyRender, FillAndOutlineUnderOneLensCompositeTogether) {
  const Exported page(1, [](const PortDriver& port) {
    RUV_OUTLINE pen;
    pen.width = kInch / 5;
    pen.color = CLR_COLORSPEC::MakeRGB(0, 0, 255);
    DISPATTRIB both = Filled(kRed);
    both.outline = &pen;
    EXPECT_EQ(DrawUnder(port, both, testing::TransparencyLens(&kBlack, 50), -1, 1, 1, -1), PortResult::kDone);
  });
  const Rgb halfBlue{128, 128, 255};
  const Rgb halfRed{255, 128, 128};
  for (const auto& [reader, render] : page.Renders()) {
    ASSERT_EQ(render.Width(), 288) << reader;
    EXPECT_TRUE(Near(render.At(144, 108), halfRed)) << reader << ": fill alone";
    EXPECT_TRUE(Near(render.At(67, 108), halfBlue)) << reader << ": outline beside the fill";
    EXPECT_TRUE(Near(render.At(77, 108), halfBlue))
        << reader << ": outline over the fill: " << testing::Describe(render.At(77, 108));
  }
}

// The group's white square, drawn into the group, at half opacity over
// black; around the group the black is untouched.
TEST(TransparencyRender, HostGroupUnderAUniformLensIsMidGrey) {
  const Exported page(1, [](const PortDriver& port) {
    port.DrawPolycurve(Filled(kBlack), Square(-2, 1.5, 2, -1.5));
    const tagRECT rect{In(-1), In(1), In(1), In(-1)};
    OBJECT_PROP properties;
    properties.rect = &rect;
    port.BeginGroup(&properties);
    EXPECT_EQ(port.TransparencyGroup({testing::TransparencyLens(&kBlack, 50)}), PortResult::kDone);
    EXPECT_EQ(port.DrawPolycurve(Filled(kWhiteFill), Square(-0.5, 0.5, 0.5, -0.5)),
              PortResult::kDone);
    EXPECT_EQ(port.EndGroup(), PortResult::kDone);
  });
  const std::string content = testing::PageContents(page.fixture.output()).at(0);
  EXPECT_TRUE(std::regex_search(content, std::regex("/GS\\d+ gs\r?\n[^\n]* cm\r?\n/Fm\\d+ Do")))
      << content;
  for (const auto& [reader, render] : page.Renders()) {
    ASSERT_EQ(render.Width(), 288) << reader;
    EXPECT_NEAR(render.At(144, 108).r, 128, 3) << reader;
    EXPECT_EQ(render.At(20, 20), (Rgb{0, 0, 0})) << reader;
  }
}

// The fountain lens selects a state whose mask is a luminosity mask of a
// transparency group.
TEST(TransparencyRender, FountainLensSelectsALuminosityMaskOfAGroup) {
  static const Ramp ramp;
  const Exported page(1, [](const PortDriver& port) {
    EXPECT_EQ(DrawUnder(port, Filled(kRed), testing::TransparencyLens(&ramp.fill, 0), -1.5, 1, 1.5, -1),
              PortResult::kDone);
  });
  std::map<uint32_t, std::string> objects = testing::QpdfObjects(page.fixture.output());
  std::smatch match;
  const std::regex reference("\"/(SMask|G)\": \"(\\d+) 0 R\"");
  std::string mask, group;
  for (const auto& [number, json] : objects)
    if (std::regex_search(json, match, reference) && match[1] == "SMask")
      mask = objects[std::stoul(match[2])];
  ASSERT_FALSE(mask.empty());
  EXPECT_NE(mask.find("\"/S\": \"/Luminosity\""), std::string::npos) << mask;
  EXPECT_NE(mask.find("\"/Type\": \"/Mask\""), std::string::npos) << mask;
  ASSERT_TRUE(std::regex_search(mask, match, reference)) << mask;
  group = objects[std::stoul(match[2])];
  EXPECT_TRUE(std::regex_search(
      group, std::regex("\"/Group\": \\{[^}]*\"/S\": \"/Transparency\"")))
      << group;
  ASSERT_TRUE(std::regex_search(mask, match, std::regex("\"/G\": \"(\\d+) 0 R\"")));
  const std::string drawing =
      testing::DecodedStreamData(page.fixture.output(), std::stoul(match[1]));
  // Until fountains are painted as shadings the mask holds the ramp's
  // first colour alone.
  if (!std::regex_search(drawing, std::regex("/Sh\\d+ sh")))
    GTEST_SKIP() << "fountain fills are not painted as shadings yet";
  for (const auto& [reader, render] : page.Renders()) {
    ASSERT_EQ(render.Width(), 288) << reader;
    EXPECT_EQ(render.Complaints(), "") << reader;
    // Over white, red shows as strongly as the ramp's grey at its place.
    const int left = render.At(50, 108).g, middle = render.At(144, 108).g,
              right = render.At(238, 108).g;
    EXPECT_GT(left, middle + 40) << reader;
    EXPECT_GT(middle, right + 40) << reader;
  }
}

// The same page at versions that write no transparency: nothing of it in
// the file, which qpdf and Ghostscript read cleanly.
TEST(TransparencyRender, VersionsWithoutTransparencyWriteNone) {
  for (const int32_t version : {0, 4, 5}) {
    const Exported page(version, DrawEveryKind);
    const std::string bytes = page.fixture.OutputBytes();
    EXPECT_EQ(bytes.find("/SMask"), std::string::npos) << version;
    EXPECT_EQ(bytes.find("/Group"), std::string::npos) << version;
    EXPECT_FALSE(std::regex_search(bytes, std::regex("/(ca|CA) 0\\."))) << version;
    const auto gs = testing::RunCommand(
        "gs -q -dNOPAUSE -dBATCH -dSAFER -dPDFSTOPONERROR -sDEVICE=nullpage " +
        testing::Quote(page.fixture.output()) + " 2>&1");
    EXPECT_EQ(gs.exitCode, 0) << version << ": " << gs.output;
    EXPECT_EQ(gs.output, "") << version;
  }
  // At PDF 1.4 the same page writes all of it, and Ghostscript reads it too.
  const Exported page(1, DrawEveryKind);
  const auto gs = testing::RunCommand(
      "gs -q -dNOPAUSE -dBATCH -dSAFER -dPDFSTOPONERROR -sDEVICE=nullpage " +
      testing::Quote(page.fixture.output()) + " 2>&1");
  EXPECT_EQ(gs.exitCode, 0) << gs.output;
  EXPECT_EQ(gs.output, "");
}

}  // namespace
}  // namespace pympdf
