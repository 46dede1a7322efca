/*
 * Turns drawing requests into the text of PDF content stream operators, written to the one stream
 * the writer holds. It keeps no graphics state and checks no order, so callers must pair saves
 * with restores and text begins with ends, and build a path before they clip or paint it. Write
 * results are joined with the non-shortcut "&", so a failed write does not stop later ones, and
 * the result is true only if they all succeeded.
 */
#include "graphics/WPDFOperatorWriter.h"

#include <algorithm>
#include <string>

#include "graphics/ContentFormats.h"
#include "pdf/object/WPDFStream.h"

namespace pympdf {

bool WPDFOperatorWriter::SaveState() { return stream_.Write("q\r\n"); }

bool WPDFOperatorWriter::RestoreState() { return stream_.Write("Q\r\n"); }

// PDF takes a matrix by columns while MATRIX holds it by rows, with the translation in m[2] and
// m[5]. So {1, 0, 10, 0, 1, 20} goes out as 1 0 0 1 10 20. "cm" multiplies into the current
// matrix, and only restoring a saved state undoes it.
bool WPDFOperatorWriter::ConcatMatrix(const MATRIX& matrix) {
  const double* m = matrix.m;
  return stream_.Printf(ContentFormat::kMatrix, m[0], m[3], m[1], m[4], m[2], m[5]) &
         stream_.Write("cm\r\n");
}

bool WPDFOperatorWriter::SetLineWidth(double width) {
  return stream_.Printf(ContentFormat::kLineWidth, width) & stream_.Write("w\r\n");
}

bool WPDFOperatorWriter::SetLineCap(int32_t cap) {
  return stream_.Printf(ContentFormat::kLineStyle, cap) & stream_.Write("J\r\n");
}

bool WPDFOperatorWriter::SetLineJoin(int32_t join) {
  return stream_.Printf(ContentFormat::kLineStyle, join) & stream_.Write("j\r\n");
}

bool WPDFOperatorWriter::SetMiterLimit(double ratio) {
  return stream_.Printf(ContentFormat::kMiterLimit, ratio) & stream_.Write("M\r\n");
}

// An empty span writes "[] 0 d", a solid line, which also clears the dash left by an earlier
// shape.
bool WPDFOperatorWriter::SetDash(std::span<const double> lengths) {
  bool ok = stream_.Write("[");
  for (size_t i = 0; i < lengths.size(); ++i) {
    if (i > 0) ok &= stream_.Write(" ");
    ok &= stream_.Printf(ContentFormat::kDashLength, lengths[i]);
  }
  return ok & stream_.Write("] 0 d\r\n");
}

// Throughout the colour operators lower case sets the fill and upper case the stroke. Values are
// not clamped here; PDF expects 0 to 1.
bool WPDFOperatorWriter::SetGrayFill(double gray) {
  return stream_.Printf(ContentFormat::kGray, gray) & stream_.Write("g\r\n");
}

bool WPDFOperatorWriter::SetGrayStroke(double gray) {
  return stream_.Printf(ContentFormat::kGray, gray) & stream_.Write("G\r\n");
}

bool WPDFOperatorWriter::SetRGBFill(double red, double green, double blue) {
  return stream_.Printf(ContentFormat::kRGB, red, green, blue) & stream_.Write("rg\r\n");
}

bool WPDFOperatorWriter::SetRGBStroke(double red, double green, double blue) {
  return stream_.Printf(ContentFormat::kRGB, red, green, blue) & stream_.Write("RG\r\n");
}

bool WPDFOperatorWriter::SetCMYKFill(double cyan, double magenta, double yellow, double black) {
  return stream_.Printf(ContentFormat::kCMYK, cyan, magenta, yellow, black) &
         stream_.Write("k\r\n");
}

bool WPDFOperatorWriter::SetCMYKStroke(double cyan, double magenta, double yellow, double black) {
  return stream_.Printf(ContentFormat::kCMYK, cyan, magenta, yellow, black) &
         stream_.Write("K\r\n");
}

bool WPDFOperatorWriter::SetColorInSpace(std::string_view spaceName,
                                         std::span<const double> components, ColorOperator op,
                                         bool fill) {
  bool ok = true;
  // With no name the components apply to the space already selected. Selecting a space resets the
  // colour, so it has to come before them.
  if (!spaceName.empty()) {
    ok &= stream_.Write(spaceName);
    ok &= stream_.Write(fill ? " cs " : " CS ");
  }
  // No separator is written between components, so the format must supply it.
  for (double component : components) ok &= stream_.Printf(ContentFormat::kComponent, component);
  if (op == ColorOperator::kSCN) return ok & stream_.Write(fill ? "scn\r\n" : "SCN\r\n");
  return ok & stream_.Write(fill ? "sc\r\n" : "SC\r\n");
}

bool WPDFOperatorWriter::MoveTo(double x, double y) {
  return stream_.Printf(ContentFormat::kPoint, x, y) & stream_.Write("m\r\n");
}

bool WPDFOperatorWriter::LineTo(double x, double y) {
  return stream_.Printf(ContentFormat::kPoint, x, y) & stream_.Write("l\r\n");
}

// The curve starts at the current point; the first two pairs are its control points and the third
// its end.
bool WPDFOperatorWriter::CurveTo(double x1, double y1, double x2, double y2, double x3, double y3) {
  return stream_.Printf(ContentFormat::kCurvePoints, x1, y1, x2, y2, x3, y3) &
         stream_.Write("c\r\n");
}

bool WPDFOperatorWriter::ClosePath() { return stream_.Write("h\r\n"); }

bool WPDFOperatorWriter::Rectangle(double x, double y, double width, double height) {
  // "re" is a whole closed subpath. It ends in a space, so the clip or painting operator follows
  // on the same line.
  return stream_.Printf(ContentFormat::kRectangle, x, y, width, height) & stream_.Write("re ");
}

// "W" only marks the path: the clip takes effect with the next painting operator, so this goes
// between the geometry and Paint.
bool WPDFOperatorWriter::Clip(FillRule rule) {
  return stream_.Write(rule == FillRule::kEvenOdd ? "W*\r\n" : "W\r\n");
}

bool WPDFOperatorWriter::Paint(PathPaint paint, FillRule rule) {
  // Ending a path and stroking it fill nothing, so they have no even-odd
  // form.
  static constexpr std::string_view kOperators[2][6] = {
      {"n\r\n", "s\r\n", "S\r\n", "f\r\n", "b\r\n", "B\r\n"},
      {"n\r\n", "s\r\n", "S\r\n", "f*\r\n", "b*\r\n", "B*\r\n"}};
  // The columns must follow the order of the PathPaint enumerators, since the value is the index:
  // 3 under the even-odd rule gives "f*".
  return stream_.Write(kOperators[rule == FillRule::kEvenOdd ? 1 : 0][static_cast<size_t>(paint)]);
}

bool WPDFOperatorWriter::BeginMarkedContent(std::string_view tag, std::string_view properties) {
  bool ok = stream_.Write(tag);
  ok &= stream_.Write(" ");
  ok &= stream_.Write(properties);
  return ok & stream_.Write(" BDC\r\n");
}

bool WPDFOperatorWriter::EndMarkedContent() { return stream_.Write("EMC\r\n"); }

bool WPDFOperatorWriter::BeginText() { return stream_.Write("BT\r\n"); }

bool WPDFOperatorWriter::EndText() { return stream_.Write("ET\r\n"); }

// The mode outlives the text object, which is why WriteTextRun compares it with the recorded one
// before writing.
bool WPDFOperatorWriter::SetRenderingMode(int32_t mode) {
  return stream_.Printf(ContentFormat::kRenderingMode, mode) & stream_.Write("Tr\r\n");
}

bool WPDFOperatorWriter::SetFont(std::string_view name, double size) {
  bool ok = stream_.Write(name);
  ok &= stream_.Write(" ");
  ok &= stream_.Printf(ContentFormat::kTextLength, size);
  return ok & stream_.Write("Tf\r\n");
}

bool WPDFOperatorWriter::SetCharSpacing(double spacing) {
  return stream_.Printf(ContentFormat::kTextLength, spacing) & stream_.Write("Tc\r\n");
}

// Unlike "cm", "Tm" replaces the text matrix instead of multiplying into it.
bool WPDFOperatorWriter::SetTextMatrix(const MATRIX& matrix) {
  // An inverse's zeros may be negative; adding 0 makes them plain zeros.
  double m[6];
  for (int i = 0; i < 6; ++i) m[i] = matrix.m[i] + 0.0;
  return stream_.Printf(ContentFormat::kTextMatrix, m[0], m[3], m[1], m[4], m[2], m[5]) &
         stream_.Write("Tm\r\n");
}

// "TD" also sets the leading to -dy: a move of 0 -12 makes it 12. "Td" leaves the leading alone.
bool WPDFOperatorWriter::MoveTextSetLeading(double dx, double dy) {
  return stream_.Printf(ContentFormat::kPoint, dx, dy) & stream_.Write("TD\r\n");
}

bool WPDFOperatorWriter::MoveText(double dx, double dy) {
  return stream_.Printf(ContentFormat::kPoint, dx, dy) & stream_.Write("Td\r\n");
}

bool WPDFOperatorWriter::ShowGlyphs(std::span<const uint16_t> glyphs, TextShow show) {
  bool ok = stream_.Write("<");
  for (const uint16_t glyph : glyphs) ok &= stream_.Printf(ContentFormat::kGlyphId, glyph);
  // "Tj" shows at the current position; the quote operator first moves down a line by the leading
  // in force.
  return ok & stream_.Write(show == TextShow::kShow ? ">Tj\r\n" : ">'\r\n");
}

// "DP" marks a point and paints nothing, so the page looks the same without it.
bool WPDFOperatorWriter::FeatureMark(std::span<const std::pair<int32_t, int32_t>> features) {
  bool ok = stream_.Write("/Talvo_OTF << /OTF1 (");
  for (const auto& [tag, value] : features)
    ok &= stream_.Printf(ContentFormat::kFeaturePair, tag, value);
  return ok & stream_.Write(") >> DP \r\n");
}

bool WPDFOperatorWriter::SourceTextMark(std::span<const uint16_t> characters) {
  bool ok = stream_.Write("/Talvo_TJ << /CTJ <");
  for (const uint16_t character : characters)
    ok &= stream_.Printf(ContentFormat::kGlyphId, character);
  return ok & stream_.Write("> >> DP \r\n");
}

// No components precede the name, so this suits only patterns that carry their own colours.
bool WPDFOperatorWriter::SetFillPattern(std::string_view name) {
  return stream_.Write("/Pattern cs ") & stream_.Write(name) & stream_.Write(" scn\r\n");
}

// A mask paints the current fill colour where a bit is 0. Each row is padded to whole bytes, so a
// width of 10 takes 2. The image fills the unit square, so its size comes from the current matrix.
bool WPDFOperatorWriter::InlineImageMask(int32_t width, int32_t height,
                                         std::span<const uint8_t> rows) {
  bool ok = stream_.Printf("BI /IM true /W %d /H %d /BPC 1 /F /AHx ID\r\n", width, height);
  static constexpr char kDigits[] = "0123456789abcdef";
  constexpr size_t kBytesALine = 40;
  std::string line;
  // 100 bytes make lines of 40, 40 and 20, each byte two digits, high half first: 0xA5 becomes
  // "a5".
  for (size_t at = 0; at < rows.size(); at += kBytesALine) {
    line.clear();
    for (const uint8_t byte : rows.subspan(at, std::min(kBytesALine, rows.size() - at))) {
      line += kDigits[byte >> 4];
      line += kDigits[byte & 0x0F];
    }
    line += "\r\n";
    ok &= stream_.Write(line);
  }
  // The ">" ends the hexadecimal data and must come before "EI", even when there are no rows.
  return ok & stream_.Write(">\r\nEI\r\n");
}

// The name is written as given, so it must bring its own slash and be listed in the resources of
// this stream.
bool WPDFOperatorWriter::PaintXObject(std::string_view name) {
  return stream_.Write(name) & stream_.Write(" Do\r\n");
}

// The parameters stay in force until replaced or restored, so a lens meant for one shape needs a
// saved state around it.
bool WPDFOperatorWriter::SetGraphicsState(std::string_view name) {
  return stream_.Write(name) & stream_.Write(" gs\r\n");
}

}  // namespace pympdf
