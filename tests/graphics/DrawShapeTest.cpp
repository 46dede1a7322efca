// Shapes as PDF paths: painting operators by fill, outline and fill rule,
// one or two passes, the pen transform, and the clip stack.

#include <gtest/gtest.h>

#include <random>
#include <regex>
#include <string>
#include <vector>

#include "graphics/WPDFMarkingContext.h"
#include "pympdf/DevicePort.h"
#include "pympdf/Polycurve.h"
#include "support/ContentStreamText.h"
#include "support/PdfInspect.h"
#include "support/TestContext.h"

namespace pympdf {
namespace {

using testing::ContentStreamText;
using testing::OpenContentStream;

// Host lengths run at 254000 units to the inch, so a unit is a ten-thousandth of a millimetre and
// a point is about 3527.78 units. kInch / 10 and kInch / 2 divide without a remainder, to 7.2 and
// 36 points.
constexpr int32_t kInch = 254000;  // 72 points

// Shape records keep a pointer to their fill, so this one lives at namespace scope and outlasts
// the records that name it.
const RUV_FILL kRed = RUV_FILL::Uniform(CLR_COLORSPEC::MakeRGB(255, 0, 0));

// The fields set here and those left at their defaults together produce kPenAttributes: cap 0,
// join 0, a miter limit of 10 and no dashes. A change here has to be followed in that string,
// since several tests compare the whole stream. The pen comes back by value, so a test names its
// copy before handing out the address.
RUV_OUTLINE BlackPen() {
  RUV_OUTLINE pen;
  pen.width = kInch / 10;  // 7.2 points
  pen.color = CLR_COLORSPEC::MakeRGB(0, 0, 0);
  return pen;
}

// Every pass selects the state that overprints nothing, shared on the page.
constexpr const char* kOverprintOff = "/GS2 gs\r\n";
// What BlackPen writes ahead of the geometry, in stream order. Upper-case RG is the stroking
// colour; the literal breaks between the colour's operands and its operator, so the last two
// pieces form one line of the stream.
constexpr const char* kPenAttributes =
    "/GS2 gs\r\n0 J\r\n0 j\r\n7.2000 w\r\n10.000000000000000 M\r\n[] 0 d\r\n0.0000 0.0000 0.0000 "
    "RG\r\n";
// Lower-case rg is the colour for filling, and it follows the pen's attributes when both are
// written in one pass.
constexpr const char* kRedFill = "1.0000 0.0000 0.0000 rg\r\n";

// Leaves kind at its default, which is drawn from points and nodes. Close leads back to the first
// point, so the path comes out as two lines and an h.
WPDFShapeRecord Triangle(const RUV_FILL* fill, const RUV_OUTLINE* outline) {
  WPDFShapeRecord record;
  record.fill = fill;
  record.outline = outline;
  // Static because the record takes only spans of the points and nodes, which must stay valid
  // after the function has returned.
  static const PymCrv::PolycurveT triangle =
      PymCrv::PolycurveT().MoveTo(0, 0).LineTo(kInch, 0).LineTo(kInch / 2, kInch).Close();
  record.points = triangle.PointSpan();
  record.nodes = triangle.NodeSpan();
  return record;
}

WPDFShapeRecord Rectangle(const RUV_FILL* fill, const RUV_OUTLINE* outline) {
  WPDFShapeRecord record;
  record.kind = WPDFShapeRecord::kRectangle;
  record.fill = fill;
  record.outline = outline;
  // The order is y, x, width, height. It does not show here, where both origins are 0, but
  // RawCoordinatesAreNotMovedToTheBox depends on it.
  record.rect = {0.0, 0.0, double{kInch}, double{kInch / 2}};
  return record;
}

struct Page {
  Page() { content = OpenContentStream(document, document.textLayout); }
  // The fill rule belongs to the document and not to the shape record, so it has to be set before
  // the shape or clip is written.
  void SetEvenOdd(bool evenOdd) {
    document.fillMode = evenOdd ? kFillModeEvenOdd : kFillModeNonzero;
  }
  std::string Text() { return ContentStreamText(*content); }

  // Declared ahead of content, so it is built first and destroyed last: the stream is opened over
  // this document and its text layout.
  testing::TestContext document;
  std::unique_ptr<WPDFMarkingContext> content;
};

// The side back to the start is written as h, not as a third l. The b after it closes, fills by
// the nonzero rule and strokes; closing a subpath that is already closed adds nothing.
TEST(DrawShape, ClosedTriangleEndsWithClosePathAndALowerCaseOperator) {
  Page page;
  const RUV_OUTLINE pen = BlackPen();
  EXPECT_EQ(page.content->DrawShape(Triangle(&kRed, &pen)), WPDFMarkingContext::kDone);
  EXPECT_EQ(page.Text(), std::string(kPenAttributes) + kRedFill +
                             "0.0000 0.0000 m\r\n72.0000 0.0000 l\r\n36.0000 72.0000 l\r\n"
                             "h\r\nb\r\n");
}

// A rectangle is a closed subpath, so its stroking operators are the lower-case ones. The star
// stands for the even-odd rule, which only concerns fills: the third case sets even-odd and still
// gets a plain s.
TEST(DrawShape, RectangleOperatorFollowsFillOutlineAndFillRule) {
  const RUV_OUTLINE pen = BlackPen();
  // An outline can be absent as a null pointer or by the kNoOutline flag, a fill as a null pointer
  // or as a default RUV_FILL. With neither left to paint, the path is ended by n.
  RUV_OUTLINE none;
  none.flags = RUV_OUTLINE::kNoOutline;
  const RUV_FILL empty;
  struct Case {
    const RUV_FILL* fill;
    const RUV_OUTLINE* outline;
    bool evenOdd;
    const char* paint;
  };
  const Case cases[] = {
      {&kRed, &pen, false, "b\r\n"},    {&kRed, &pen, true, "b*\r\n"},
      {&kRed, nullptr, false, "f\r\n"}, {&kRed, &none, true, "f*\r\n"},
      {nullptr, &pen, true, "s\r\n"},   {&empty, &none, false, "n\r\n"},
  };
  for (const Case& c : cases) {
    // A new page for each case keeps the graphics state of one case out of the text of the next.
    Page page;
    page.SetEvenOdd(c.evenOdd);
    EXPECT_EQ(page.content->DrawShape(Rectangle(c.fill, c.outline)), WPDFMarkingContext::kDone);
    const std::string text = page.Text();
    // Compares from the geometry on, since the attributes in front of it differ by case. Were the
    // geometry missing, find would give npos and substr would throw, which fails the test as well.
    EXPECT_EQ(text.substr(text.find("0.0000 0.0000 72.0000")),
              std::string("0.0000 0.0000 72.0000 36.0000 re ") + c.paint)
        << c.paint;
  }
}

// The b operator fills first and strokes on top, so a pen behind the fill takes two passes. A
// painting operator uses up its path, which is why the rectangle is written twice, and the second
// pass selects its overprint state anew.
TEST(DrawShape, OutlineBehindTheFillIsPaintedFirst) {
  Page page;
  RUV_OUTLINE pen = BlackPen();
  pen.flags |= RUV_OUTLINE::kBehindFill;
  EXPECT_EQ(page.content->DrawShape(Rectangle(&kRed, &pen)), WPDFMarkingContext::kDone);
  EXPECT_EQ(page.Text(), std::string(kPenAttributes) + "0.0000 0.0000 72.0000 36.0000 re s\r\n" +
                             kOverprintOff + kRedFill + "0.0000 0.0000 72.0000 36.0000 re f\r\n");
}

TEST(DrawShape, FountainWithOutlineIsOnePassThatOnlyStrokesThePath) {
  Page page;
  // A stop is a colour, a position and a midpoint, the last two in percent. The fill points to the
  // fountain and the fountain to this array, so all three have to live until DrawShape returns.
  const RUV_FOUNTAINCOLOR stops[] = {{CLR_COLORSPEC::MakeRGB(255, 0, 0), 0, 50},
                                     {CLR_COLORSPEC::MakeRGB(0, 0, 255), 100, 50}};
  RUV_FOUNTAINFILL fountain;
  fountain.colors = stops;
  fountain.colorCount = 2;
  RUV_FILL fill;
  fill.type = RUV_FILL::kFountain;
  fill.fountain = &fountain;
  const RUV_OUTLINE pen = BlackPen();
  WPDFShapeRecord record = Rectangle(&fill, &pen);
  // Left, top, right, bottom with y up: the same 72 by 36 points as the rectangle. A fountain
  // needs these bounds besides rect and is refused without them.
  const tagRECT bounds{0, kInch / 2, kInch, 0};
  record.bounds = &bounds;
  EXPECT_EQ(page.content->DrawShape(record), WPDFMarkingContext::kDone);
  // The fill step paints the shading inside the shape's clip; the path
  // itself is only stroked.
  EXPECT_EQ(std::regex_replace(page.Text(), std::regex("/Sh\\d+"), "/ShN"),
            std::string(kPenAttributes) +
                "q\r\n0.0000 0.0000 72.0000 36.0000 re W\r\nn\r\n/ShN sh\r\nQ\r\n"
                "0.0000 0.0000 72.0000 36.0000 re s\r\n");
}

// A nib stretch of 50 becomes a matrix that halves x. Strokes are shaped by the matrix in force
// when they are painted, so the pen is 3.6 points across in x and still 7.2 in y. The path must
// not shrink with it, so its x values are written doubled: 72 / 0.5 = 144 and 36 / 0.5 = 72.
TEST(DrawShape, StretchedPenDrawsThePathThroughTheInverse) {
  RUV_OUTLINE pen = BlackPen();
  pen.nibStretch = 50;
  // The q keeps the matrix to this one shape. Colours and line width are set ahead of it, so they
  // survive the closing Q.
  const std::string cm = "q\r\n0.50000 0.00000 0.00000 1.00000 0.0000 0.0000 cm\r\n";
  {
    Page page;
    EXPECT_EQ(page.content->DrawShape(Triangle(nullptr, &pen)), WPDFMarkingContext::kDone);
    EXPECT_EQ(page.Text(), kPenAttributes + cm +
                               "0.0000 0.0000 m\r\n144.0000 0.0000 l\r\n72.0000 72.0000 l\r\n"
                               "h\r\ns\r\nQ\r\n");
  }
  {
    // A rectangle cannot go through "re": its corners become a path.
    Page page;
    // Fill and stroke share one path under the matrix: the corner at 72 points is written as 144
    // and lands on 72 again, so the filled area keeps its size too.
    EXPECT_EQ(page.content->DrawShape(Rectangle(&kRed, &pen)), WPDFMarkingContext::kDone);
    EXPECT_EQ(page.Text(), kPenAttributes + std::string(kRedFill) + cm +
                               "0.0000 0.0000 m\r\n144.0000 0.0000 l\r\n144.0000 36.0000 l\r\n"
                               "0.0000 36.0000 l\r\nh\r\nb\r\nQ\r\n");
  }
}

// A stretch of 0 gives a matrix without an inverse, so no path points exist that it would bring to
// the right place. Only the stretch is left out: the shape is still filled and stroked, as with
// the plain pen.
TEST(DrawShape, PenThatCannotBeUndoneIsLeftOut) {
  RUV_OUTLINE flat = BlackPen();
  flat.nibStretch = 0;
  RUV_OUTLINE plain = BlackPen();
  for (int kind : {WPDFShapeRecord::kPolycurve, WPDFShapeRecord::kRectangle}) {
    Page flattened, reference;
    // The record keeps the address of the pen it is given; both pens are declared outside the loop
    // and outlive it.
    const auto shape = [&](const RUV_OUTLINE* pen) {
      return kind == WPDFShapeRecord::kRectangle ? Rectangle(&kRed, pen) : Triangle(&kRed, pen);
    };
    EXPECT_EQ(flattened.content->DrawShape(shape(&flat)), WPDFMarkingContext::kDone);
    EXPECT_EQ(reference.content->DrawShape(shape(&plain)), WPDFMarkingContext::kDone);
    // The yardstick is a second stream rather than a literal, so the check does not depend on what
    // a plain pen writes.
    EXPECT_EQ(flattened.Text(), reference.Text()) << "kind " << kind;
  }
}

// A path in short: numbers are written as points are ("%.4f "), every other
// word is an operator and ends its line.
std::string PathText(std::string_view words) {
  std::string text;
  size_t at = 0;
  while (at < words.size()) {
    size_t end = words.find(' ', at);
    if (end == std::string_view::npos) end = words.size();
    const std::string word(words.substr(at, end - at));
    // Digits and minus signs make a number, so "1 0 l" becomes two numbers and an operator. An
    // empty word would pass as a number too, so the words must be parted by exactly one space,
    // with none in front.
    const bool number = word.find_first_not_of("-0123456789") == std::string::npos;
    text += number ? word + ".0000 " : word + "\r\n";
    // After the last word this lies one past the end, which stops the loop.
    at = end + 1;
  }
  return text;
}

// How node kinds and their closing and piece bits become path operators:
// a closing line is "h", a subpath closed by its flag alone gets its "h"
// where another subpath follows it, the closed state carries on into the
// next subpath once a piece bit was seen, and a piece painted on its own
// is closed by its operator.
TEST(DrawShape, NodePatternsWriteTheirExactPath) {
  using namespace PymCrv::NodeType;
  // Handed over in all cases, so their paths end in s, S or, with a fill, b. The case of the
  // letter tells whether the last subpath was taken as closed.
  const RUV_OUTLINE pen = BlackPen();
  struct Node {
    uint8_t type;
    int32_t x, y;
  };
  struct Case {
    const char* name;
    std::vector<Node> nodes;
    bool filled, perPiece;
    const char* path;
  };
  // The first three cases show when h is needed. A flagged line back to (0, 0) is dropped in
  // favour of h. A flagged line to (1, 1) is kept and, being last, is closed by s itself. With
  // another subpath behind it, h must come before the next m, because the final operator closes
  // only the subpath it finds open.
  const Case cases[] = {
      {"line back to the start closes",
       {{kMove, 0, 0}, {kLine, 1, 0}, {kLine, 1, 1}, {kLine | kClosed, 0, 0}},
       false,
       false,
       "0 0 m 1 0 l 1 1 l h s"},
      {"closing flag alone, last subpath",
       {{kMove, 0, 0}, {kLine, 1, 0}, {kLine | kClosed, 1, 1}},
       false,
       false,
       "0 0 m 1 0 l 1 1 l s"},
      {"closing flag, then an open subpath",
       {{kMove, 0, 0}, {kLine, 1, 0}, {kLine | kClosed, 1, 1}, {kMove, 2, 0}, {kLine, 3, 0}},
       false,
       false,
       "0 0 m 1 0 l 1 1 l h 2 0 m 3 0 l S"},
      {"closing flag, then a subpath from the same start",
       {{kMove, 0, 0}, {kLine, 1, 0}, {kLine | kClosed, 1, 1}, {kMove, 0, 0}, {kLine, 0, 1}},
       false,
       false,
       "0 0 m 1 0 l 1 1 l h 0 0 m 0 1 l S"},
      {"closing line, then another subpath: one h",
       {{kMove, 0, 0},
        {kLine, 1, 0},
        {kLine, 1, 1},
        {kLine | kClosed, 0, 0},
        {kMove, 2, 0},
        {kLine, 3, 0}},
       false,
       false,
       "0 0 m 1 0 l 1 1 l h 2 0 m 3 0 l S"},
      {"piece bit on the first node carries the closed state",
       {{kMove | kPiece, 0, 0},
        {kLine, 1, 0},
        {kLine | kClosed, 1, 1},
        {kMove, 2, 0},
        {kLine, 3, 0}},
       false,
       false,
       "0 0 m 1 0 l 1 1 l h 2 0 m 3 0 l s"},
      {"closing flag on a move closes its own subpath",
       {{kMove | kClosed, 0, 0}, {kLine, 1, 0}, {kLine, 1, 1}},
       false,
       false,
       "0 0 m 1 0 l 1 1 l s"},
      {"curve ending at the start is drawn, not skipped",
       {{kMove, 0, 0}, {kControl, 1, 0}, {kControl, 1, 1}, {kCurve | kClosed, 0, 0}},
       false,
       false,
       "0 0 m 1 0 1 1 0 0 c s"},
      {"trailing move draws nothing and keeps the close",
       {{kMove, 0, 0}, {kLine, 1, 0}, {kLine | kClosed, 1, 1}, {kMove, 2, 0}},
       false,
       false,
       "0 0 m 1 0 l 1 1 l s"},
      {"closed pieces, each painted, no h before the operator",
       {{kMove, 0, 0},
        {kLine, 1, 0},
        {kLine | kClosed, 1, 1},
        {kMove | kPiece, 2, 0},
        {kLine, 3, 0},
        {kLine | kClosed, 3, 1}},
       true,
       true,
       "0 0 m 1 0 l 1 1 l b 2 0 m 3 0 l 3 1 l b"},
      {"pieces not painted apart: one operator",
       {{kMove, 0, 0},
        {kLine, 1, 0},
        {kLine | kClosed, 1, 1},
        {kMove | kPiece, 2, 0},
        {kLine, 3, 0},
        {kLine | kClosed, 3, 1}},
       true,
       false,
       "0 0 m 1 0 l 1 1 l h 2 0 m 3 0 l 3 1 l b"},
      {"a piece carries its closed state into the next",
       {{kMove | kPiece, 0, 0},
        {kLine, 1, 0},
        {kLine | kClosed, 1, 1},
        {kMove | kPiece, 2, 0},
        {kLine, 3, 0},
        {kLine, 3, 1}},
       true,
       true,
       "0 0 m 1 0 l 1 1 l b 2 0 m 3 0 l 3 1 l b"},
      {"an open piece is painted with what follows",
       {{kMove, 0, 0},
        {kLine, 1, 0},
        {kLine, 1, 1},
        {kMove | kPiece, 2, 0},
        {kLine, 3, 0},
        {kLine | kClosed, 3, 1}},
       true,
       true,
       "0 0 m 1 0 l 1 1 l 2 0 m 3 0 l 3 1 l b"},
  };
  for (const Case& c : cases) {
    std::vector<tagPOINT> points;
    std::vector<uint8_t> nodes;
    // WritePath takes points and node types as two parallel arrays with one entry per node.
    for (const Node& n : c.nodes) {
      points.push_back({n.x, n.y});
      nodes.push_back(n.type);
    }
    Page page;
    // Raw coordinates put the small integers into the stream as they are; taken as host units, a 1
    // would shrink to 0.0003 points.
    EXPECT_TRUE(page.content->WritePath(
        static_cast<int32_t>(points.size()), points.data(), nodes.data(),
        c.perPiece ? PiecePainting::kEachPiece : PiecePainting::kTogether,
        c.filled ? &kRed : nullptr, &pen, PathUse::kPaint, PathCoordinates::kRaw))
        << c.name;
    EXPECT_EQ(page.Text(), PathText(c.path)) << c.name;
  }
}

// Node types in any order, with any closing and piece bits, painted or
// clipped, one piece or a piece a subpath: whatever a host hands over, the
// path is well formed, and written exactly when it has a segment.
TEST(DrawShape, AnyNodeSequenceMakesAWellFormedPath) {
  using namespace PymCrv::NodeType;
  const RUV_OUTLINE pen = BlackPen();
  // The fixed seed repeats the same thousand sequences in each run of a build, so a failure can be
  // met again.
  std::mt19937 random(20240531);
  for (int run = 0; run < 1000; ++run) {
    // From 0 to 9 nodes. With 0 the vectors are empty and data() may be null; WritePath still has
    // to answer true and write nothing.
    const auto count = static_cast<int32_t>(random() % 10);
    std::vector<tagPOINT> points;
    std::vector<uint8_t> nodes;
    for (int32_t i = 0; i < count; ++i) {
      // Few distinct points, so that lines back to a start come up.
      points.push_back(
          {static_cast<int32_t>(random() % 3) * kInch, static_cast<int32_t>(random() % 2) * kInch});
      // The two high bits pick one of four node kinds, and the closing and piece bits are added
      // independently. So sequences come up that begin without a move or stop in the middle of a
      // curve.
      nodes.push_back(static_cast<uint8_t>((random() % 4) << 6 | (random() % 2 ? kClosed : 0) |
                                           (random() % 2 ? kPiece : 0)));
    }
    const bool perSubpath = random() % 2 != 0, clip = random() % 2 != 0;
    Page page;
    EXPECT_TRUE(
        page.content->WritePath(count, points.data(), nodes.data(),
                                perSubpath ? PiecePainting::kEachPiece : PiecePainting::kTogether,
                                &kRed, random() % 2 ? &pen : nullptr,
                                clip ? PathUse::kClip : PathUse::kPaint, PathCoordinates::kHost));
    const std::string text = page.Text();
    std::string pattern;
    for (uint8_t n : nodes) pattern += std::to_string(n) + " ";
    EXPECT_TRUE(testing::PathsWellFormed(text)) << "nodes " << pattern;
    // This holds in both directions: nodes without a segment leave the stream empty, even for a
    // clip, and a single segment is enough to have the path written.
    EXPECT_EQ(text.empty(), !WPDFMarkingContext::HasSegments(nodes)) << "nodes " << pattern;
  }
}

TEST(DrawShape, CoordinatesAreRelativeToTheStreamBox) {
  testing::TestContext document;
  // Page would open its stream with the default box. This one has left 1, top 3, right 3 and
  // bottom 1 inch, so its lower left corner is at (1, 1) inch.
  auto content =
      OpenContentStream(document, document.textLayout, {kInch, 3 * kInch, 3 * kInch, kInch});
  WPDFShapeRecord record = Rectangle(&kRed, nullptr);
  // Both origins are 2 inches; less the box's 1 inch they are written as 72 points.
  record.rect = {double{2 * kInch}, double{2 * kInch}, double{kInch}, double{kInch}};
  EXPECT_EQ(content->DrawShape(record), WPDFMarkingContext::kDone);
  EXPECT_EQ(ContentStreamText(*content),
            kOverprintOff + std::string(kRedFill) + "72.0000 72.0000 72.0000 72.0000 re f\r\n");
}

// Raw numbers are not moved to the box: a path writes them as they are, a
// rectangle still in points.
TEST(DrawShape, RawCoordinatesAreNotMovedToTheBox) {
  struct Case {
    int32_t kind;
    PathCoordinates coordinates;
    const char* geometry;
  };
  // The rectangle starts at x 2 inches and y 1 inch. Host coordinates lose the box's corner: 144 -
  // 72 = 72 and 72 - 72 = 0. Raw ones keep 144 and 72, while raw path points even stay in host
  // units, 2 * 254000 = 508000.
  const Case cases[] = {
      {WPDFShapeRecord::kRectangle, PathCoordinates::kHost, "72.0000 0.0000 72.0000 36.0000 re "},
      {WPDFShapeRecord::kRectangle, PathCoordinates::kRaw, "144.0000 72.0000 72.0000 36.0000 re "},
      {WPDFShapeRecord::kPolycurve, PathCoordinates::kHost,
       "72.0000 0.0000 m\r\n144.0000 0.0000 l\r\n108.0000 72.0000 l\r\nh\r\n"},
      {WPDFShapeRecord::kPolycurve, PathCoordinates::kRaw,
       "508000.0000 254000.0000 m\r\n762000.0000 254000.0000 l\r\n"
       "635000.0000 508000.0000 l\r\nh\r\n"},
  };
  const PymCrv::PolycurveT triangle = PymCrv::PolycurveT()
                                          .MoveTo(2 * kInch, kInch)
                                          .LineTo(3 * kInch, kInch)
                                          .LineTo(5 * kInch / 2, 2 * kInch)
                                          .Close();
  for (const Case& c : cases) {
    testing::TestContext document;
    auto content =
        OpenContentStream(document, document.textLayout, {kInch, 3 * kInch, 3 * kInch, kInch});
    WPDFShapeRecord record = Rectangle(&kRed, nullptr);
    // The record carries a rectangle and a triangle at once; kind alone decides which of them is
    // written.
    record.kind = c.kind;
    // y comes first with 1 inch, then x with 2. As they differ, swapping them would show in the
    // expected numbers.
    record.rect = {double{kInch}, double{2 * kInch}, double{kInch}, double{kInch / 2}};
    record.points = triangle.PointSpan();
    record.nodes = triangle.NodeSpan();
    record.coordinates = c.coordinates;
    EXPECT_EQ(content->DrawShape(record), WPDFMarkingContext::kDone);
    EXPECT_EQ(ContentStreamText(*content),
              kOverprintOff + std::string(kRedFill) + c.geometry + "f\r\n")
        << c.geometry;
  }
}

// A shape that also clips writes the clip operator, in the fill rule, right
// before its painting operator.
TEST(DrawShape, ClippingShapeWritesTheClipBeforeItsPaint) {
  // W only marks the path, and the clip takes effect after the painting operator that follows. So
  // W has to stand between path and paint, and the shape's own stroke is not cut by its clip.
  const RUV_OUTLINE pen = BlackPen();
  struct Case {
    const RUV_FILL* fill;
    const RUV_OUTLINE* outline;
    bool evenOdd;
    const char* operators;
  };
  const Case cases[] = {
      {&kRed, nullptr, false, "W\r\nf\r\n"},
      {&kRed, &pen, true, "W*\r\nb*\r\n"},
      {nullptr, &pen, false, "W\r\ns\r\n"},
  };
  for (const Case& c : cases) {
    Page page;
    // One setting drives both operators, so W* comes together with b*.
    page.SetEvenOdd(c.evenOdd);
    WPDFShapeRecord record = Rectangle(c.fill, c.outline);
    record.use = PathUse::kClip;
    EXPECT_EQ(page.content->DrawShape(record), WPDFMarkingContext::kDone);
    const std::string text = page.Text();
    EXPECT_EQ(text.substr(text.find("re ")), std::string("re ") + c.operators) << c.operators;
  }
}

// Host rectangles are y-up; the clip record holds top, left, bottom, right.
const ClipRecord kWideClip = ClipRecord::Rectangle({0, 1000, 2000, 0});

// The clip of 2000 by 1000 units comes to 2000 / 254000 * 72 = 0.5669 by 0.2835 points. The n ends
// the clipping path unpainted. PDF can only narrow a clip, so the Q of the pop is what brings the
// wider one back.
TEST(ClipStack, RectangleClipByFillRule) {
  for (bool evenOdd : {false, true}) {
    Page page;
    page.SetEvenOdd(evenOdd);
    EXPECT_EQ(page.content->PushClip(&kWideClip, 1), WPDFMarkingContext::kDone);
    EXPECT_EQ(page.content->ClipDepth(), 1);
    EXPECT_EQ(page.content->PopClip(), WPDFMarkingContext::kDone);
    EXPECT_EQ(page.Text(), std::string("q\r\n0.0000 0.0000 0.5669 0.2835 re ") +
                               (evenOdd ? "W*\r\n" : "W\r\n") + "n\r\nQ\r\n");
  }
}

TEST(ClipStack, PolygonClipIsCopiedAndWrittenAsAPath) {
  Page page;
  PymCrv::PolycurveT triangle;
  triangle.MoveTo(0, 0).LineTo(kInch, 0).LineTo(kInch / 2, kInch).Close();
  {
    // PolygonOf is given bare pointers into scratch, which is destroyed at the end of the block. A
    // stack that kept those pointers would be left with freed memory for IsVisible below.
    PymCrv::PolycurveT scratch = triangle;
    const ClipRecord record =
        ClipRecord::PolygonOf(scratch.Count(), scratch.Points(), scratch.Nodes());
    EXPECT_EQ(page.content->PushClip(&record, 1), WPDFMarkingContext::kDone);
  }  // the host's arrays are gone; the stack keeps its own copy
  // The upper left corner lies on the triangle's left side, y = 2x, and the rest is inside it. Not
  // const, since IsVisible narrows the rectangle it is given.
  tagRECT inside{kInch / 4, kInch / 2, kInch / 2, kInch / 4};
  EXPECT_TRUE(page.content->IsVisible(inside, nullptr));
  EXPECT_EQ(page.Text(),
            "q\r\n0.0000 0.0000 m\r\n72.0000 0.0000 l\r\n36.0000 72.0000 l\r\nh\r\nW\r\nn\r\n");
}

TEST(ClipStack, PushWithoutKeepingPopsEveryOpenClipFirst) {
  Page page;
  // A default record clips nothing: it writes q alone, yet takes a level that needs its own pop.
  const ClipRecord saveOnly;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(page.content->PushClip(&saveOnly, 1), 0);
  // The 0 closes what is open before the push: three Q for the three saved states, then the q of
  // the new clip.
  EXPECT_EQ(page.content->PushClip(&kWideClip, 0), WPDFMarkingContext::kDone);
  EXPECT_EQ(page.content->ClipDepth(), 1);
  EXPECT_EQ(page.content->PopAllClips(), WPDFMarkingContext::kDone);
  EXPECT_EQ(page.content->PopClip(), WPDFMarkingContext::kDone) << "an empty stack pops nothing";
  EXPECT_EQ(page.Text(),
            "q\r\nq\r\nq\r\nQ\r\nQ\r\nQ\r\nq\r\n0.0000 0.0000 0.5669 0.2835 re W\r\nn\r\nQ\r\n");
}

TEST(ClipStack, UnknownKindKeepsItsStateForThePop) {
  Page page;
  ClipRecord odd;
  odd.kind = 7;
  // The q is out before the push fails on the unknown kind, so the level stays on the stack. The
  // caller pops it as after a push that worked, and q and Q remain paired.
  EXPECT_EQ(page.content->PushClip(&odd, 1), WPDFMarkingContext::kFailed);
  EXPECT_EQ(page.content->ClipDepth(), 1);
  ClipRecord broken = ClipRecord::PolygonOf(3, nullptr, nullptr);
  EXPECT_EQ(page.content->PushClip(&broken, 1), WPDFMarkingContext::kFailed);
  EXPECT_EQ(page.content->ClipDepth(), 1) << "a polygon without points is refused before its q";
  EXPECT_EQ(page.content->PopAllClips(), WPDFMarkingContext::kDone);
  EXPECT_EQ(page.Text(), "q\r\nQ\r\n");
}

// Clips and transforms share one stack of levels: a pop that is not the
// innermost closes the levels above it with its own and opens them again.
TEST(ClipStack, PopThatIsNotInnermostOpensWhatStoodAboveItAgain) {
  const std::string clip = "q\r\n0.0000 0.0000 0.5669 0.2835 re W\r\nn\r\n";
  // Two rows of three: x' = 2x + 18 and y' = 2y. The cm operator takes the same numbers by column,
  // 2 0 0 2 18 0.
  const MATRIX twice{{2, 0, 18, 0, 2, 0}};  // translations in points
  const std::string cm = "2.00000 0.00000 0.00000 2.00000 18.0000 0.0000 cm\r\n";
  struct Case {
    const char* name;
    // A plain function pointer takes only lambdas without captures, so the stream and the matrix
    // come in as arguments.
    void (*draw)(WPDFMarkingContext&, const MATRIX&);
    int32_t clipsLeft;
    std::string text;
  };
  // A Q undoes only the innermost q. In the first case the pop therefore writes two, then q and cm
  // again for the transform. In the second the clip's right edge moves to 2 * 0.56693 + 18 =
  // 19.1339. In the third both clips go, and the transform between them is opened again.
  const Case cases[] = {
      {"clip, transform, pop the clip",
       [](WPDFMarkingContext& c, const MATRIX& m) {
         EXPECT_EQ(c.PushClip(&kWideClip, 1), WPDFMarkingContext::kDone);
         EXPECT_EQ(c.PushTransform(m), WPDFMarkingContext::kDone);
         EXPECT_EQ(c.PopClip(), WPDFMarkingContext::kDone);
       },
       0, clip + "q\r\n" + cm + "Q\r\nQ\r\nq\r\n" + cm},
      // The clip was drawn twice as large and 18 points right: without the
      // transform its corners are taken there themselves.
      {"transform, clip, pop the transform",
       [](WPDFMarkingContext& c, const MATRIX& m) {
         EXPECT_EQ(c.PushTransform(m), WPDFMarkingContext::kDone);
         EXPECT_EQ(c.PushClip(&kWideClip, 1), WPDFMarkingContext::kDone);
         EXPECT_EQ(c.PopTransform(), WPDFMarkingContext::kDone);
       },
       1,
       "q\r\n" + cm + clip +
           "Q\r\nQ\r\nq\r\n18.0000 0.0000 m\r\n19.1339 0.0000 l\r\n"
           "19.1339 0.5669 l\r\n18.0000 0.5669 l\r\nh\r\nW\r\nn\r\n"},
      {"clip, transform, clip, pop every clip",
       [](WPDFMarkingContext& c, const MATRIX& m) {
         const ClipRecord saveOnly;
         EXPECT_EQ(c.PushClip(&saveOnly, 1), WPDFMarkingContext::kDone);
         EXPECT_EQ(c.PushTransform(m), WPDFMarkingContext::kDone);
         EXPECT_EQ(c.PushClip(&kWideClip, 1), WPDFMarkingContext::kDone);
         EXPECT_EQ(c.PopAllClips(), WPDFMarkingContext::kDone);
       },
       0, "q\r\nq\r\n" + cm + clip + "Q\r\nQ\r\nQ\r\nq\r\n" + cm},
  };
  for (const Case& c : cases) {
    Page page;
    c.draw(*page.content, twice);
    // Counts clips only: after the first and third case the depth is 0 although the transform is
    // still open.
    EXPECT_EQ(page.content->ClipDepth(), c.clipsLeft) << c.name;
    // One saved text state for each level still open.
    EXPECT_EQ(page.document.textLayout.savedStates.size(), 1u) << c.name;
    EXPECT_EQ(page.Text(), c.text) << c.name;
  }
}

TEST(ClipStack, VisiblePartShrinksToEveryClip) {
  Page page;
  EXPECT_EQ(page.content->PushClip(&kWideClip, 1), WPDFMarkingContext::kDone);
  struct Case {
    tagRECT rect;  // left, top, right, bottom, y up
    bool visible;
    tagRECT visiblePart;
  };
  // The clip spans x 0 to 2000 and y 0 to 1000. In the first row top falls from 2000 to 1000 and
  // right from 3000 to 2000, while left and bottom already lie inside.
  const Case cases[] = {
      {{1000, 2000, 3000, 500}, true, {1000, 1000, 2000, 500}},  // half over the clip
      {{100, 900, 200, 100}, true, {100, 900, 200, 100}},  // inside
      {{3000, 500, 4000, 0}, false, {}},  // right of it
      {{0, 3000, 2000, 1500}, false, {}},  // above it
  };
  for (const Case& c : cases) {
    // IsVisible writes the visible part back into its argument, so it gets a copy. For a hidden
    // rectangle only the answer is checked, not what is left in r.
    tagRECT r = c.rect;
    EXPECT_EQ(page.content->IsVisible(r, nullptr), c.visible) << c.rect.left << "," << c.rect.top;
    if (c.visible) {
      EXPECT_EQ(r, c.visiblePart);
    }
  }
  // Through a matrix that doubles everything the clip covers half as much.
  MATRIX twice{{2, 0, 0, 0, 2, 0}};
  // Doubled, this reaches 4000 by 2000, of which the clip leaves 2000 by 1000. The result comes
  // back in units from before the matrix, as 1000 by 500.
  tagRECT r{0, 1000, 2000, 0};
  EXPECT_TRUE(page.content->IsVisible(r, &twice));
  EXPECT_EQ(r, (tagRECT{0, 500, 1000, 0}));
}

}  // namespace
}  // namespace pympdf
