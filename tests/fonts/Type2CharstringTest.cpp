#include "fonts/Type2Charstring.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pympdf/Polycurve.h"

namespace pympdf {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes Encode(const PymCrv::PolycurveT& outline, int32_t width) {
  return EncodeType2Charstring(outline.PointSpan(), outline.NodeSpan(), width);
}

// A move and two control points of a curve that never ends.
PymCrv::PolycurveT IncompleteCurve() {
  const tagPOINT points[] = {{0, 0}, {10, 10}, {20, 0}};
  const uint8_t nodes[] = {PymCrv::NodeType::kMove, PymCrv::NodeType::kControl,
                           PymCrv::NodeType::kControl};
  return PymCrv::PolycurveT(points, nodes, 3);
}

TEST(Type2Charstring, NumbersTakeTheShortestFormAndNeverTheThreeByteOne) {
  const struct {
    int32_t value;
    Bytes bytes;
  } cases[] = {
      {0, {0x8B}},
      {107, {0xF6}},
      {-107, {0x20}},
      {108, {0xF7, 0x00}},
      {1131, {0xFA, 0xFF}},
      {-108, {0xFB, 0x00}},
      {-1131, {0xFE, 0xFF}},
      {1132, {0xFF, 0x04, 0x6C, 0x00, 0x00}},
      {1200, {0xFF, 0x04, 0xB0, 0x00, 0x00}},
      {-1200, {0xFF, 0xFB, 0x50, 0x00, 0x00}},
      {32767, {0xFF, 0x7F, 0xFF, 0x00, 0x00}},
  };
  for (const auto& c : cases) {
    Bytes out;
    EncodeType2Number(out, c.value);
    EXPECT_EQ(out, c.bytes) << c.value;
  }
}

TEST(Type2Charstring, OutlinesBecomeRelativeMovesLinesAndCurves) {
  using PymCrv::PolycurveT;
  const auto triangle = [] { return PolycurveT().MoveTo(100, 0).LineTo(400, 0).LineTo(250, 600); };
  const Bytes triangleBytes = {0xF8, 0x88, 0xEF, 0x8B, 0x15, 0x8B, 0x8B, 0x15, 0xF7,
                               0xC0, 0x8B, 0x05, 0xFB, 0x2A, 0xF8, 0xEC, 0x05, 0x0E};
  const struct {
    const char* what;
    PolycurveT outline;
    int32_t width;
    Bytes bytes;
  } cases[] = {
      {"no points: the width alone", PolycurveT(), 250, {0xF7, 0x8E, 0x0E}},
      {"an open triangle closes with a line", triangle(), 500, triangleBytes},
      // The closing point lies on the start: the next move or endchar closes.
      {"a triangle back on its start writes no closing line", triangle().LineTo(100, 0), 500,
       triangleBytes},
      // The first subpath only moved: nothing of it is written, and the next
      // move is relative to where the pen was.
      {"a lone move draws nothing",
       PolycurveT().MoveTo(10, 10).MoveTo(100, 0).LineTo(200, 0).LineTo(200, 100),
       0,
       {0x8B, 0x95, 0x8B, 0x15, 0xE5, 0x8B, 0x15, 0xEF, 0x8B, 0x05, 0x8B, 0xEF, 0x05, 0x0E}},
      // The first contour closes with a curve onto its start, the second
      // with a line onto its own start: neither writes a closing line.
      {"two closed contours",
       PolycurveT()
           .MoveTo(0, 0)
           .LineTo(100, 0)
           .CurveTo({100, 100}, {0, 100}, {0, 0})
           .MoveTo(200, 0)
           .LineTo(300, 0)
           .LineTo(300, 100)
           .LineTo(200, 0),
       400,
       {0xF8, 0x24, 0x8B, 0x8B, 0x15, 0x8B, 0x8B, 0x15, 0xEF, 0x8B, 0x05, 0x8B, 0xEF, 0x27, 0x8B,
        0x8B, 0x27, 0x08, 0xF7, 0x5C, 0x8B, 0x15, 0xEF, 0x8B, 0x05, 0x8B, 0xEF, 0x05, 0x0E}},
      // Relative steps of such points would not fit the 16-bit form.
      {"coordinates beyond the representable range give the width alone",
       PolycurveT().MoveTo(0, 0).LineTo(20000, 0).LineTo(0, 100),
       600,
       {0xF8, 0xEC, 0x0E}},
      {"an outline that does not start with a move starts with one",
       PolycurveT().LineTo(10, 0).LineTo(20, 0),
       0,
       {0x8B, 0x95, 0x8B, 0x15, 0x8B, 0x8B, 0x15, 0x95, 0x8B, 0x05, 0x0E}},
      {"an incomplete curve at the end is drawn as lines",
       IncompleteCurve(),
       0,
       {0x8B, 0x8B, 0x8B, 0x15, 0x8B, 0x8B, 0x15, 0x95, 0x95, 0x05, 0x95, 0x81, 0x05, 0x0E}},
  };
  for (const auto& c : cases) EXPECT_EQ(Encode(c.outline, c.width), c.bytes) << c.what;
}

TEST(Type2Charstring, AnOutlineOfMoreThan32767PointsIsWrittenWhole) {
  PymCrv::PolycurveT outline;
  outline.MoveTo(0, 0);
  for (int32_t i = 1; i < 40000; ++i) outline.LineTo(i % 2, i % 2);
  // width, the opening move, the first move, 39,999 three-byte lines, endchar.
  const Bytes bytes = Encode(outline, 0);
  EXPECT_EQ(bytes.size(), 1u + 3 + 3 + 39999 * 3 + 1);
  EXPECT_EQ(Bytes(bytes.end() - 4, bytes.end()), (Bytes{0x8C, 0x8C, 0x05, 0x0E}));
}

}  // namespace
}  // namespace pympdf
