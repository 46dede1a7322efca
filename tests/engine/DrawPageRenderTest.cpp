// A page drawn through the port as a host draws it, exported through the
// public API and rendered by two independent readers.

#include <gtest/gtest.h>

#include "pympdf/PortDriver.h"
#include "support/ExportFixture.h"
#include "support/RenderedPage.h"

namespace pympdf {
namespace {

using testing::Near;
using testing::RenderedPage;
using testing::Rgb;

constexpr int32_t kInch = 254000;
constexpr int32_t In(double inches) { return static_cast<int32_t>(inches * kInch); }

const Rgb kWhite{255, 255, 255}, kRedPixel{255, 0, 0}, kBluePixel{0, 0, 255},
    kGreenPixel{0, 160, 0};

// A 4 by 3 inch page; host coordinates are centred on it, y up.
void DrawSample(void* portHandle) {
  PortDriver port(portHandle);
  ASSERT_TRUE(port.IsOpen());
  const RUV_FILL red = RUV_FILL::Uniform(CLR_COLORSPEC::MakeRGB(255, 0, 0));
  const RUV_FILL blue = RUV_FILL::Uniform(CLR_COLORSPEC::MakeRGB(0, 0, 255));
  DISPATTRIB filledRed, filledBlue;
  filledRed.fill = &red;
  filledBlue.fill = &blue;
  PymCrv::PolycurveT left;
  EXPECT_EQ(port.DrawPolycurve(filledRed, left.Rectangle({In(-1.75), In(1.25), In(-0.75), In(-1.25)})),
            PortResult::kDone);

  // A larger blue rectangle seen only through a clip.
  EXPECT_EQ(port.PushClipRect({0, In(0.5), In(1.5), In(-0.5)}), PortResult::kDone);
  EXPECT_FALSE(port.IsRectVisible({In(1.6), In(1.2), In(1.9), In(0.8)}));
  PymCrv::PolycurveT large;
  EXPECT_EQ(port.DrawPolycurve(filledBlue, large.Rectangle({In(-0.25), In(1.25), In(1.75), In(-1.25)})),
            PortResult::kDone);
  EXPECT_EQ(port.PopClip(), PortResult::kDone);

  RUV_OUTLINE pen;
  pen.width = kInch / 10;
  pen.color = CLR_COLORSPEC::MakeRGB(0, 160, 0);
  DISPATTRIB stroked;
  stroked.outline = &pen;
  PymCrv::PolycurveT curve;
  curve.MoveTo(In(-0.5), In(-1.35)).CurveTo({In(0.3), In(-0.9)}, {In(1.1), In(-0.9)}, {In(1.9), In(-1.35)});
  EXPECT_EQ(port.DrawPolycurve(stroked, curve), PortResult::kDone);
}

TEST(DrawPageRender, FilledClippedAndStrokedShapesLandWhereDrawn) {
  testing::ExportFixture fixture;
  fixture.AddDocument({{4 * kInch, 3 * kInch}});
  fixture.calls.drawPage = [](void* port, int32_t) { DrawSample(port); };
  ASSERT_TRUE(fixture.Export());
  ASSERT_TRUE(testing::QpdfCheckClean(fixture.output()));

  struct Sample {
    const char* where;
    int x, y;  // pixels at 72 dpi from the top left
    Rgb color;
  };
  const Sample samples[] = {
      {"inside the red rectangle", 54, 108, kRedPixel},
      {"left of the red rectangle", 9, 108, kWhite},
      {"inside the clip", 198, 108, kBluePixel},
      {"just inside the clip's left edge", 150, 108, kBluePixel},
      {"just outside the clip's left edge", 138, 108, kWhite},
      {"just inside the clip's top edge", 198, 76, kBluePixel},
      {"just outside the clip's top edge", 198, 68, kWhite},
      {"in the blue rectangle beyond the clip", 259, 36, kWhite},
      {"on the curve", 194, 181, kGreenPixel},
      {"above the curve", 194, 170, kWhite},
  };
  for (const auto& [reader, page] :
       {std::pair{"pdftoppm", RenderedPage::Poppler(fixture.output(), 72, fixture.dir.path())},
        std::pair{"mutool", RenderedPage::MuPDF(fixture.output(), 72, fixture.dir.path())}}) {
    ASSERT_EQ(page.Width(), 288) << reader;
    ASSERT_EQ(page.Height(), 216) << reader;
    for (const Sample& s : samples)
      EXPECT_TRUE(Near(page.At(s.x, s.y), s.color))
          << reader << ", " << s.where << ": " << testing::Describe(page.At(s.x, s.y));
  }
}

}  // namespace
}  // namespace pympdf
