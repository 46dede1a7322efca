#pragma once
// The operators of a content stream, one method each: the operands in the
// formats of ContentFormats.h, the operator, and the line end the file puts
// after it (a rectangle alone shares its line with the painting operator
// that follows). Each method answers whether its writes succeeded. The
// writer keeps no state: what an operator means for an open text object or
// a saved state is its marking context's to track, so drawing code calls
// the context's own SaveState, RestoreState and ConcatMatrix.

#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

#include "pympdf/HostTypes.h"

namespace pympdf {

class WPDFStream;

// How a glyph string is shown: where the pen is ("Tj"), or at the start of
// the next line, one leading down ("'").
enum class TextShow : uint8_t { kShow, kNextLineShow };

// How a path is painted, each with its operator: end it unpainted ("n"),
// close and stroke it ("s"), stroke it ("S"), fill it ("f"), close, fill
// and stroke it ("b"), fill and stroke it ("B").
enum class PathPaint : uint8_t {
  kEndPath,
  kCloseStroke,
  kStroke,
  kFill,
  kCloseFillStroke,
  kFillStroke
};

// Which points are inside a path for its fill and its clip; even-odd adds
// "*" to the operators that fill or clip.
enum class FillRule : uint8_t { kNonZero, kEvenOdd };

class WPDFOperatorWriter {
 public:
  explicit WPDFOperatorWriter(WPDFStream& stream) : stream_(stream) {}

  // Graphics state.
  bool SaveState();  // "q"
  bool RestoreState();  // "Q"
  // "cm" with the operands m0 m3 m1 m4 m2 m5, written as they are.
  bool ConcatMatrix(const MATRIX& matrix);
  bool SetLineWidth(double width);  // "w", in points
  bool SetLineCap(int32_t cap);  // "J"
  bool SetLineJoin(int32_t join);  // "j"
  bool SetMiterLimit(double ratio);  // "M"
  // "d" with the lengths in points and phase 0; no lengths: a solid line.
  bool SetDash(std::span<const double> lengths);

  // Colours in their device spaces, components from 0 to 1.
  bool SetGrayFill(double gray);  // "g"
  bool SetGrayStroke(double gray);  // "G"
  bool SetRGBFill(double red, double green, double blue);  // "rg"
  bool SetRGBStroke(double red, double green, double blue);  // "RG"
  bool SetCMYKFill(double cyan, double magenta, double yellow, double black);  // "k"
  bool SetCMYKStroke(double cyan, double magenta, double yellow, double black);  // "K"
  // A named colour space and its components on one line: "/CS5 cs 1 0 0
  // scn". The name is the resource's, written as it is; without a name only
  // the components and the operator.
  enum class ColorOperator : uint8_t { kSCN, kSC };
  bool SetColorInSpace(std::string_view spaceName, std::span<const double> components,
                       ColorOperator op, bool fill);

  // The tiling pattern of that resource name as the fill colour:
  // "/Pattern cs /P3 scn".
  bool SetFillPattern(std::string_view name);

  // Path construction, in points.
  bool MoveTo(double x, double y);  // "m"
  bool LineTo(double x, double y);  // "l"
  bool CurveTo(double x1, double y1, double x2, double y2, double x3, double y3);  // "c"
  bool ClosePath();  // "h"
  // "re", without a line end: the painting operator follows on its line.
  bool Rectangle(double x, double y, double width, double height);
  // "W" or "W*": the path also clips; its painting operator follows.
  bool Clip(FillRule rule);
  bool Paint(PathPaint paint, FillRule rule);

  // Marked content: "BDC" with its tag and property-list name, and "EMC".
  bool BeginMarkedContent(std::string_view tag, std::string_view properties);
  bool EndMarkedContent();
  // Text objects and text state.
  bool BeginText();  // "BT"
  bool EndText();  // "ET"
  bool SetRenderingMode(int32_t mode);  // "Tr"
  // "Tf": the font's resource name (with its slash) and the size in points.
  bool SetFont(std::string_view name, double size);
  bool SetCharSpacing(double spacing);  // "Tc", in points
  // "Tm" with the operands m0 m3 m1 m4 m2 m5.
  bool SetTextMatrix(const MATRIX& matrix);
  // The next line's start, relative to this line's: "TD" also makes the
  // vertical move the leading that "'" repeats, "Td" leaves it.
  bool MoveTextSetLeading(double dx, double dy);
  bool MoveText(double dx, double dy);
  // A string of two-byte glyph ids, shown as the operator says.
  bool ShowGlyphs(std::span<const uint16_t> glyphs, TextShow show);
  // The private marked-content points that carry what a reader of the
  // file cannot see in the glyphs: the OpenType feature settings of a
  // font run, and the source characters of glyphs that map to none.
  bool FeatureMark(std::span<const std::pair<int32_t, int32_t>> features);
  bool SourceTextMark(std::span<const uint16_t> characters);

  // An image mask written inline, over the unit square: one bit a pixel,
  // rows from the top padded to whole bytes, 0 bits painted in the fill
  // colour. Its data is hex-encoded, so that no byte of it can end the
  // image early for a reader.
  bool InlineImageMask(int32_t width, int32_t height, std::span<const uint8_t> rows);

  // "Do": paints the external object of that resource name.
  bool PaintXObject(std::string_view name);
  bool SetGraphicsState(std::string_view name);  // "gs"

 private:
  WPDFStream& stream_;
};

}  // namespace pympdf
