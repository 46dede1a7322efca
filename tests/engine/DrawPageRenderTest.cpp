// Pages drawn through the port as a host draws them, careless hosts among
// them, exported through the public API and rendered by two independent
// readers.

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

#include "pympdf/PortDriver.h"
#include "support/ExportFixture.h"
#include "support/HostDrawing.h"
#include "support/PdfInspect.h"
#include "support/RenderedPage.h"

namespace pympdf {
namespace {

using testing::Filled;
using testing::In;
using testing::kBlue;
using testing::kBluePixel;
using testing::kGreenPixel;
using testing::kInch;
using testing::kRed;
using testing::kRedPixel;
using testing::kWhite;
using testing::Near;
using testing::RenderedPage;
using testing::Rgb;
using testing::Square;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// A colour the page must show at a point, in pixels at 72 dpi from the top
// left of the 4 by 3 inch page.
struct Probe {
  const char* where;
  int x, y;
  Rgb color;
};

// Exports one 4 by 3 inch page, host coordinates centred on it, y up, as
// draw draws it; qpdf must find the file clean, every "q" of the page
// closed and every path well formed, and poppler and mupdf must render it without complaint and
// show every probe.
void ExpectPage(const std::function<void(const PortDriver&)>& draw,
                const std::vector<Probe>& probes) {
  testing::ExportFixture fixture;
  fixture.AddDocument({{4 * kInch, 3 * kInch}});
  fixture.KeepColoursAsDrawn();
  fixture.DrawPagesWith(draw);
  ASSERT_TRUE(fixture.Export());
  ASSERT_TRUE(testing::QpdfCheckClean(fixture.output()));
  const std::vector<std::string> contents = testing::PageContents(fixture.output());
  ASSERT_EQ(contents.size(), 1u);
  EXPECT_TRUE(testing::Balanced(contents[0]));
  EXPECT_TRUE(testing::PathsWellFormed(contents[0]));
  for (const auto& [reader, page] :
       {std::pair{"pdftoppm", RenderedPage::Poppler(fixture.output(), 72, fixture.dir.path())},
        std::pair{"mutool", RenderedPage::MuPDF(fixture.output(), 72, fixture.dir.path())}}) {
    EXPECT_EQ(page.Complaints(), "") << reader;
    ASSERT_EQ(page.Width(), 288) << reader;
    ASSERT_EQ(page.Height(), 216) << reader;
    for (const Probe& p : probes)
      EXPECT_TRUE(Near(page.At(p.x, p.y), p.color))
          << reader << ", " << p.where << ": " << testing::Describe(page.At(p.x, p.y));
  }
}

TEST(DrawPageRender, FilledClippedAndStrokedShapesLandWhereDrawn) {
  ExpectPage(
      [](const PortDriver& port) {
        EXPECT_EQ(port.DrawPolycurve(Filled(kRed), Square(-1.75, 1.25, -0.75, -1.25)),
                  PortResult::kDone);
        // A larger blue rectangle seen only through a clip.
        EXPECT_EQ(port.PushClipRect({0, In(0.5), In(1.5), In(-0.5)}), PortResult::kDone);
        EXPECT_FALSE(port.IsRectVisible({In(1.6), In(1.2), In(1.9), In(0.8)}));
        EXPECT_EQ(port.DrawPolycurve(Filled(kBlue), Square(-0.25, 1.25, 1.75, -1.25)),
                  PortResult::kDone);
        EXPECT_EQ(port.PopClip(), PortResult::kDone);

        RUV_OUTLINE pen;
        pen.width = kInch / 10;
        pen.color = CLR_COLORSPEC::MakeRGB(0, 160, 0);
        DISPATTRIB stroked;
        stroked.outline = &pen;
        PymCrv::PolycurveT curve;
        curve.MoveTo(In(-0.5), In(-1.35))
            .CurveTo({In(0.3), In(-0.9)}, {In(1.1), In(-0.9)}, {In(1.9), In(-1.35)});
        EXPECT_EQ(port.DrawPolycurve(stroked, curve), PortResult::kDone);
      },
      {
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
      });
}

// A host that hands over NaN and infinity: each such call is refused and
// leaves nothing behind, so what the host draws after it still shows.
TEST(DrawPageRender, NonFiniteValuesAreRefusedAndLaterShapesStillShow) {
  ExpectPage(
      [](const PortDriver& port) {
        for (const MATRIX& m :
             {MATRIX{{1, 0, kNaN, 0, 1, kNaN}}, MATRIX{{kInfinity, 0, 0, 0, 1, 0}},
              MATRIX{{1, -kInfinity, 0, 0, 1, 0}}})
          EXPECT_EQ(port.PushTransform(m), PortResult::kMissingArgument);
        RUV_OUTLINE pen;
        pen.width = kInch / 10;
        pen.miterLimit = kNaN;
        DISPATTRIB bluePen = Filled(kBlue);
        bluePen.outline = &pen;
        EXPECT_EQ(port.DrawPolycurve(bluePen, Square(0.25, 1.0, 1.25, 0.0)),
                  PortResult::kMissingArgument);
        EXPECT_EQ(port.DrawPolycurve(Filled(kRed), Square(-1.75, 1.0, -0.75, 0.0)),
                  PortResult::kDone);
      },
      {
          {"inside the red square drawn last", 54, 72, kRedPixel},
          {"where the refused square would be", 198, 72, kWhite},
      });
}

// A host that pops a transform it never pushed and leaves one pushed at
// the end of the page: the stray pop writes nothing, so the shapes after
// it still show, and the page closes what the host left open.
TEST(DrawPageRender, StrayTransformPopsAndTransformsLeftOpenKeepThePageWhole) {
  ExpectPage(
      [](const PortDriver& port) {
        EXPECT_EQ(port.PopTransform(), PortResult::kGroupNotBegun);
        EXPECT_EQ(port.DrawPolycurve(Filled(kRed), Square(-1.75, 1.0, -0.75, 0.0)),
                  PortResult::kDone);
        EXPECT_EQ(port.PushTransform(MATRIX{{1, 0, In(2.0), 0, 1, 0}}), PortResult::kDone);
        EXPECT_EQ(port.DrawPolycurve(Filled(kBlue), Square(-1.75, -0.25, -0.75, -1.25)),
                  PortResult::kDone);
        EXPECT_EQ(port.PopTransform(), PortResult::kDone);
        EXPECT_EQ(port.PopTransform(), PortResult::kGroupNotBegun);
        EXPECT_EQ(port.PushTransform(MATRIX{}), PortResult::kDone);
        EXPECT_EQ(port.PushTransform(MATRIX{}), PortResult::kDone);
      },
      {
          {"inside the red square drawn after the stray pop", 54, 72, kRedPixel},
          {"inside the blue square, moved two inches right", 198, 162, kBluePixel},
          {"where the blue square was drawn untransformed", 54, 162, kWhite},
      });
}

// A host whose pops do not nest with its pushes: each pop ends what it
// names and only that, and what stood above it stays in force.
TEST(DrawPageRender, PopsOutOfOrderEndOnlyWhatTheyName) {
  const RUV_FILL green = RUV_FILL::Uniform(CLR_COLORSPEC::MakeRGB(0, 160, 0));
  const MATRIX oneInchRight{{1, 0, In(1.0), 0, 1, 0}};
  ExpectPage(
      [&](const PortDriver& port) {
        // A clip, a transform inside it, then the clip's pop: the square
        // drawn after it is moved, and no longer clipped.
        EXPECT_EQ(port.PushClipRect({In(-1.9), In(1.4), In(-1.1), In(0.5)}), PortResult::kDone);
        EXPECT_EQ(port.PushTransform(oneInchRight), PortResult::kDone);
        EXPECT_EQ(port.PopClip(), PortResult::kDone);
        EXPECT_EQ(port.DrawPolycurve(Filled(kBlue), Square(-1.8, 1.3, -1.2, 0.6)),
                  PortResult::kDone);
        EXPECT_EQ(port.PopTransform(), PortResult::kDone);

        // A transform, a clip drawn under it, then the transform's pop: the
        // clip stays where it was on the page, and the square drawn after
        // it is not moved.
        EXPECT_EQ(port.PushTransform(oneInchRight), PortResult::kDone);
        EXPECT_EQ(port.PushClipRect({In(-0.1), In(1.4), In(0.5), In(0.5)}), PortResult::kDone);
        EXPECT_EQ(port.PopTransform(), PortResult::kDone);
        EXPECT_EQ(port.DrawPolycurve(Filled(green), Square(-0.2, 1.35, 1.9, 0.55)),
                  PortResult::kDone);
        EXPECT_EQ(port.PopClip(), PortResult::kDone);

        // Clips on both sides of a transform, all popped at once: the
        // transform stays.
        EXPECT_EQ(port.PushClipRect({In(-1.9), In(-0.5), In(-1.1), In(-1.4)}), PortResult::kDone);
        EXPECT_EQ(port.PushTransform(MATRIX{{1, 0, In(1.5), 0, 1, 0}}), PortResult::kDone);
        EXPECT_EQ(port.PushClipRect({In(-1.9), In(-0.5), In(-1.6), In(-1.4)}), PortResult::kDone);
        EXPECT_EQ(port.PopAllClips(), PortResult::kDone);
        EXPECT_EQ(port.DrawPolycurve(Filled(kRed), Square(-1.8, -0.6, -1.2, -1.3)),
                  PortResult::kDone);
        EXPECT_EQ(port.PopTransform(), PortResult::kDone);
        EXPECT_EQ(port.PopTransform(), PortResult::kGroupNotBegun);

        // Nothing stays in force after them.
        EXPECT_EQ(port.DrawPolycurve(Filled(kRed), Square(1.2, -0.6, 1.8, -1.3)),
                  PortResult::kDone);
      },
      {
          {"the first square, moved out of the popped clip", 108, 40, kBluePixel},
          {"where the first square was drawn", 36, 40, kWhite},
          {"inside the clip where the popped transform put it", 230, 40, kGreenPixel},
          {"where the clip would be without the transform", 158, 40, kWhite},
          {"beyond the clip", 266, 40, kWhite},
          {"the third square, moved by the transform left in force", 144, 176, kRedPixel},
          {"where the third square was drawn", 36, 176, kWhite},
          {"the last square, drawn after every pop", 252, 176, kRedPixel},
      });
}

// Polycurves with no segment to draw: each answers done and leaves no
// painting operator without a path behind.
TEST(DrawPageRender, PolycurvesWithNothingToDrawLeaveNoTrace) {
  using namespace PymCrv::NodeType;
  struct Case {
    const char* name;
    std::vector<uint8_t> nodes;
  };
  const std::vector<Case> cases = {
      {"no points", {}},
      {"one start node", {kMove}},
      {"one closed start node", {kMove | kClosed}},
      {"one line end", {kLine | kClosed}},
      {"one curve end", {kCurve}},
      {"one control point", {kControl}},
      {"start nodes only", {kMove, kMove | kClosed, kMove}},
  };
  ExpectPage(
      [&](const PortDriver& port) {
        RUV_OUTLINE pen;
        pen.width = kInch / 20;
        DISPATTRIB attributes = Filled(kBlue);
        attributes.outline = &pen;
        for (const Case& c : cases) {
          std::vector<tagPOINT> points(c.nodes.size(), tagPOINT{In(0.5), In(0.5)});
          for (size_t i = 0; i < points.size(); ++i) points[i].x += In(0.25 * i);
          EXPECT_EQ(port.DrawPolycurve(&attributes, static_cast<int32_t>(c.nodes.size()),
                                       c.nodes.empty() ? nullptr : points.data(),
                                       c.nodes.empty() ? nullptr : c.nodes.data()),
                    PortResult::kDone)
              << c.name;
        }
        EXPECT_EQ(port.DrawPolycurve(Filled(kRed), Square(-1.75, 1.0, -0.75, 0.0)),
                  PortResult::kDone);
      },
      {{"inside the red square drawn after them", 54, 72, kRedPixel}});
}

// Polycurves whose nodes do not make a path as they stand, each filled in
// a cell of its own: a segment with no subpath before it starts one at its
// point, and a curve end without its two control points is dropped, so
// the rest draws as it would have.
TEST(DrawPageRender, MalformedPolycurvesDrawWhatTheirNodesCanMake) {
  using namespace PymCrv::NodeType;
  // Corners of a cell's 0.8 inch square, anticlockwise from its lower left.
  const tagPOINT A{0, 0}, B{In(0.8), 0}, C{In(0.8), In(0.8)}, D{0, In(0.8)};
  const tagPOINT nearA{In(0.2), In(0.2)}, nearB{In(0.6), In(0.2)}, nearC{In(0.6), In(0.6)},
      nearD{In(0.2), In(0.6)};
  struct Node {
    tagPOINT point;
    uint8_t type;
  };
  struct Case {
    const char* name;
    std::vector<Node> nodes;
    tagPOINT filled, empty;  // inside the cell's square
  };
  const Case cases[] = {
      {"first node a line",
       {{A, kLine}, {B, kLine}, {C, kLine}, {A, kLine | kClosed}},
       nearB,
       nearD},
      {"first node a curve",
       {{D, kControl}, {D, kControl}, {A, kCurve}, {B, kLine}, {C, kLine}, {A, kLine | kClosed}},
       nearB,
       nearD},
      {"a curve with one control point",
       {{A, kMove}, {B, kLine}, {C, kControl}, {C, kCurve}, {D, kLine}, {A, kLine | kClosed}},
       nearA,
       nearC},
      {"a curve with no control point",
       {{A, kMove}, {B, kLine}, {C, kCurve}, {D, kLine}, {A, kLine | kClosed}},
       nearA,
       nearC},
      {"a control point left at the end",
       {{A, kMove}, {B, kLine}, {C, kLine | kClosed}, {D, kControl}},
       nearB,
       nearD},
      {"a control point before a line",
       {{A, kMove}, {D, kControl}, {B, kLine}, {C, kLine}, {A, kLine | kClosed}},
       nearB,
       nearD},
      {"three control points before a curve end",
       {{A, kMove},
        {B, kLine},
        {D, kControl},
        {{In(0.8), In(0.3)}, kControl},
        {{In(0.8), In(0.5)}, kControl},
        {C, kCurve},
        {D, kLine},
        {A, kLine | kClosed}},
       nearC,
       {In(0.9), In(0.4)}},
  };
  // Cells of one inch, four a row, from the upper left of the page.
  const auto cell = [](size_t i) {
    return tagPOINT{In(-1.9 + static_cast<double>(i % 4)), In(i < 4 ? 0.35 : -1.15)};
  };
  ExpectPage(
      [&](const PortDriver& port) {
        for (size_t i = 0; i < std::size(cases); ++i) {
          std::vector<tagPOINT> points;
          std::vector<uint8_t> types;
          for (const Node& n : cases[i].nodes) {
            points.push_back({n.point.x + cell(i).x, n.point.y + cell(i).y});
            types.push_back(n.type);
          }
          EXPECT_EQ(port.DrawPolycurve(Filled(kBlue),
                                       PymCrv::PolycurveT(points.data(), types.data(),
                                                          static_cast<int32_t>(types.size()))),
                    PortResult::kDone)
              << cases[i].name;
        }
      },
      [&] {
        // Host units from the page centre to pixels from its upper left.
        const auto pixel = [](tagPOINT p, int32_t x, int32_t y) {
          return std::pair{static_cast<int>((p.x + x + 2.0 * kInch) * 72 / kInch),
                           static_cast<int>((1.5 * kInch - (p.y + y)) * 72 / kInch)};
        };
        std::vector<Probe> probes;
        for (size_t i = 0; i < std::size(cases); ++i) {
          const auto [fx, fy] = pixel(cell(i), cases[i].filled.x, cases[i].filled.y);
          const auto [ex, ey] = pixel(cell(i), cases[i].empty.x, cases[i].empty.y);
          probes.push_back({cases[i].name, fx, fy, kBluePixel});
          probes.push_back({cases[i].name, ex, ey, kWhite});
        }
        return probes;
      }());
}

}  // namespace
}  // namespace pympdf
