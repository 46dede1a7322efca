// Every content operator's bytes: its operands in their own precision, the
// operator, the line end.

#include "graphics/WPDFOperatorWriter.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/ContentStreamText.h"
#include "support/TestContext.h"

namespace pympdf {
namespace {

using testing::ContentStreamText;
using testing::OpenContentStream;

// A fraction that never ends shows how many digits each operator keeps: 0.67 in a dash, 0.6667 in
// a line width, 0.66667 in a matrix.
constexpr double kTwoThirds = 2.0 / 3.0;

// Each call opens a new document and stream, so the answer holds the bytes of the given operator
// alone and no state passes from one case to the next.
std::string OperatorBytes(const std::function<bool(WPDFOperatorWriter&)>& write) {
  testing::TestContext document;
  auto content = OpenContentStream(document, document.textLayout);
  // The writer is built on the stream by reference and appends to it, so the result is read from
  // the stream and not from the writer.
  WPDFOperatorWriter operators(*content);
  EXPECT_TRUE(write(operators));
  return ContentStreamText(*content);
}

TEST(WPDFOperatorWriter, EachOperatorWithItsOperandFormats) {
  struct Case {
    const char* name;
    // std::function is needed here because the matrix and dash cases capture local variables,
    // which a plain function pointer could not hold.
    std::function<bool(WPDFOperatorWriter&)> write;
    const char* bytes;
  };
  MATRIX matrix;
  // The elements are multiples of two thirds, all different, so a swapped pair would show. For
  // example m3 is 2/3 * 4, written as 2.66667 in second place.
  for (int i = 0; i < 6; ++i) matrix.m[i] = kTwoThirds * (i + 1);
  const double dashes[] = {kTwoThirds, 3, 0.01};
  // Precision belongs to the operand's kind: coordinates, widths and colours have four decimals
  // and dashes two, while the miter limit keeps fifteen significant digits. A value too small to
  // show keeps its sign, so -1e-5 becomes -0.0000.
  const Case cases[] = {
      {"q", [](auto& o) { return o.SaveState(); }, "q\r\n"},
      {"Q", [](auto& o) { return o.RestoreState(); }, "Q\r\n"},
      // Operands a b c d e f are m0 m3 m1 m4 m2 m5; translations are coarser.
      {"cm", [&](auto& o) { return o.ConcatMatrix(matrix); },
       "0.66667 2.66667 1.33333 3.33333 2.0000 4.0000 cm\r\n"},
      {"w", [](auto& o) { return o.SetLineWidth(kTwoThirds); }, "0.6667 w\r\n"},
      {"J", [](auto& o) { return o.SetLineCap(2); }, "2 J\r\n"},
      {"j", [](auto& o) { return o.SetLineJoin(1); }, "1 j\r\n"},
      {"M", [](auto& o) { return o.SetMiterLimit(kTwoThirds); }, "0.666666666666667 M\r\n"},
      {"d", [&](auto& o) { return o.SetDash(dashes); }, "[0.67 3.00 0.01] 0 d\r\n"},
      {"solid d", [](auto& o) { return o.SetDash({}); }, "[] 0 d\r\n"},
      {"g", [](auto& o) { return o.SetGrayFill(kTwoThirds); }, "0.6667 g\r\n"},
      {"G", [](auto& o) { return o.SetGrayStroke(1); }, "1.0000 G\r\n"},
      {"rg", [](auto& o) { return o.SetRGBFill(1, 0, kTwoThirds); }, "1.0000 0.0000 0.6667 rg\r\n"},
      {"RG", [](auto& o) { return o.SetRGBStroke(0, 0, 0); }, "0.0000 0.0000 0.0000 RG\r\n"},
      {"k", [](auto& o) { return o.SetCMYKFill(0, 0.5, kTwoThirds, 1); },
       "0.0000 0.5000 0.6667 1.0000 k\r\n"},
      {"K", [](auto& o) { return o.SetCMYKStroke(1, 1, 1, 1); },
       "1.0000 1.0000 1.0000 1.0000 K\r\n"},
      {"m", [](auto& o) { return o.MoveTo(-0.0, 72); }, "-0.0000 72.0000 m\r\n"},
      {"l", [](auto& o) { return o.LineTo(kTwoThirds, -1e-5); }, "0.6667 -0.0000 l\r\n"},
      {"c", [](auto& o) { return o.CurveTo(1, 2, 3, 4, 5, kTwoThirds); },
       "1.0000 2.0000 3.0000 4.0000 5.0000 0.6667 c\r\n"},
      {"h", [](auto& o) { return o.ClosePath(); }, "h\r\n"},
      // The painting operator follows on the rectangle's line.
      {"re", [](auto& o) { return o.Rectangle(-9, -9, 630, kTwoThirds); },
       "-9.0000 -9.0000 630.0000 0.6667 re "},
      {"W", [](auto& o) { return o.Clip(FillRule::kNonZero); }, "W\r\n"},
      {"W*", [](auto& o) { return o.Clip(FillRule::kEvenOdd); }, "W*\r\n"},
      {"BDC", [](auto& o) { return o.BeginMarkedContent("/OC", "/L1"); }, "/OC /L1 BDC\r\n"},
      {"EMC", [](auto& o) { return o.EndMarkedContent(); }, "EMC\r\n"},
      {"ET", [](auto& o) { return o.EndText(); }, "ET\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(OperatorBytes(c.write), c.bytes) << c.name;
}

TEST(WPDFOperatorWriter, PaintingOperatorByPaintAndFillRule) {
  struct Case {
    PathPaint paint;
    const char* nonZero;
    const char* evenOdd;
  };
  // The fill rule matters only where something is filled, so ending a path and stroking give the
  // same operator under both rules. The even-odd forms add a star, and the lower case "s" and "b"
  // close the path before painting.
  const Case cases[] = {
      {PathPaint::kEndPath, "n", "n"},          {PathPaint::kCloseStroke, "s", "s"},
      {PathPaint::kStroke, "S", "S"},           {PathPaint::kFill, "f", "f*"},
      {PathPaint::kCloseFillStroke, "b", "b*"}, {PathPaint::kFillStroke, "B", "B*"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OperatorBytes([&](auto& o) { return o.Paint(c.paint, FillRule::kNonZero); }),
              std::string(c.nonZero) + "\r\n");
    EXPECT_EQ(OperatorBytes([&](auto& o) { return o.Paint(c.paint, FillRule::kEvenOdd); }),
              std::string(c.evenOdd) + "\r\n");
  }
}

TEST(WPDFOperatorWriter, StreamClosedToDataFailsTheOperator) {
  testing::TestContext document;
  auto content = OpenContentStream(document, document.textLayout);
  // Finishing the data closes the stream to further content. The writer can still be built on it
  // afterwards, and the refusal shows only in what its operators return.
  ASSERT_TRUE(content->FinishData());
  WPDFOperatorWriter operators(*content);
  // One operator with operands and one without are tried, so the failure is seen to reach the
  // caller in both forms.
  EXPECT_FALSE(operators.MoveTo(1, 2));
  EXPECT_FALSE(operators.Paint(PathPaint::kFill, FillRule::kNonZero));
}

}  // namespace
}  // namespace pympdf
