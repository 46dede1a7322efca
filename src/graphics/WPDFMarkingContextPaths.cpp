// Path painting: a shape in one or two passes, each pass its attributes,
// the pen transform, the geometry and the painting operator.

#include <cmath>
#include <vector>

#include "fonts/WPDFTextLayout.h"
#include "graphics/FillScreens.h"
#include "graphics/WPDFMarkingContext.h"
#include "host/port/ZuvMath.h"
#include "host/port/ZuvMatrix.h"
#include "pympdf/DevicePort.h"
#include "pympdf/IPDFSettings.h"
#include "pympdf/Polycurve.h"

namespace pympdf {

namespace {

using ZuvMath::ToPoints;

constexpr double kDegreesToRadians = 0.017453292519943;

bool IsSimpleFill(const RUV_FILL* fill) {
  return fill != nullptr && fill->type != RUV_FILL::kNone && fill->type != RUV_FILL::kFountain;
}

bool IsVisibleOutline(const RUV_OUTLINE* outline) {
  return outline != nullptr && outline->IsVisible();
}

bool SameScreen(const CLR_SCREENSPEC& a, const CLR_SCREENSPEC& b) {
  return a.kind == b.kind && a.frequency == b.frequency && a.angle == b.angle &&
         (a.kind != 3 || a.stringId == b.stringId);
}

}  // namespace

int32_t WPDFMarkingContext::DrawShape(const WPDFShapeRecord& record) {
  if (record.kind == WPDFShapeRecord::kPolycurve && !HasSegments(record.nodes)) return kDone;
  const bool fill = IsSimpleFill(record.fill);
  const bool outline = IsVisibleOutline(record.outline);
  const bool behind =
      record.fill != nullptr && record.outline != nullptr && record.outline->IsBehindFill();

  bool onePass = false;
  const bool lens = record.lens != nullptr && record.lens->type == RUV_LENS::kTransparency;
  if (lens && record.lens->applyTo != RUV_LENS::kApplyToBoth) {
    // a lens on one part alone paints the two parts apart
  } else if (lens && fill && outline) {
    onePass = true;
  } else if (!behind) {
    if (!fill || !outline) {
      onePass = true;
    } else {
      const bool fillSpot = IsSpotScreened(record.fill);
      const bool outlineSpot = IsSpotScreened(record.outline);
      const CLR_SCREENSPEC* fillScreen = ScreenOf(record.fill);
      const bool fillOverprints =
          (fillScreen != nullptr && fillScreen->overprint != 0) || FillOverprintsBlack(record.fill);
      const bool outlineOverprints =
          record.outline->screen.overprint != 0 || OutlineOverprintsBlack(record.outline);
      const bool fillProcess =
          record.fill->type == RUV_FILL::kUniform && !record.fill->color.IsSpot();
      const bool outlineProcess = !record.outline->color.IsSpot();
      if (fillSpot && outlineSpot) onePass = SameScreen(*fillScreen, record.outline->screen);
      else if (!fillSpot && !outlineSpot)
        onePass = !(fillOverprints && outlineOverprints) || fillProcess == outlineProcess;
    }
  }

  if (onePass) return PortCode(PaintShape(record, true, outline));
  if (record.outline == nullptr) {
    if (record.fill == nullptr) return kFailed;
    return PortCode(PaintShape(record, true, false));
  }
  if (record.fill == nullptr) return PortCode(PaintShape(record, false, true));
  // A failed pass does not keep the other from being painted.
  bool ok = true;
  if (behind) {
    ok &= PaintShape(record, false, true);
    ok &= PaintShape(record, true, false);
  } else {
    ok &= PaintShape(record, true, false);
    ok &= PaintShape(record, false, true);
  }
  return PortCode(ok);
}

bool WPDFMarkingContext::PaintShape(const WPDFShapeRecord& record, bool paintFill,
                                    bool paintOutline) {
  if (!paintFill && !paintOutline) return false;
  WPDFShapeRecord copy = record;
  // Where the export writes no transparency, a shape under a lens is
  // painted opaque.
  const bool hasLens = AppliesTransparency(copy.lens);
  const int32_t applyTo = hasLens ? copy.lens->applyTo : RUV_LENS::kApplyToBoth;

  bool ok = true;
  const IPDFSettings& settings = Document()->Settings();
  if (settings.GetPreserveDocument() || settings.GetAlwaysOverprintBlack())
    ok &= ApplyOverprint(paintOutline ? copy.outline : nullptr, paintFill ? copy.fill : nullptr,
                         nullptr);

  if (paintFill && paintOutline) {
    if (hasLens) {
      ok &= SaveState();
      ok &= ApplyLensSoftMask(copy);
      copy.lens = nullptr;
      ok &= PaintShapeInGroup(copy);
      ok &= RestoreState();
      return ok;
    }
    return ok & PaintStrokeAndFill(copy);
  }

  const bool lensHere = hasLens && (paintFill ? applyTo != RUV_LENS::kApplyToOutline
                                              : applyTo != RUV_LENS::kApplyToFill);
  // The pass's lens covers what the pass paints: the fill without the pen.
  if (paintFill) copy.outline = nullptr;
  else copy.fill = nullptr;
  if (lensHere) {
    ok &= SaveState();
    ok &= ApplyLensSoftMask(copy);
  }
  if (paintFill) {
    ok &= ApplyFill(copy);
    // A fountain is painted completely by the fill step.
    if (copy.fill == nullptr || copy.fill->type != RUV_FILL::kFountain)
      ok &= WriteGeometry(copy, nullptr);
  } else {
    ok &= PaintStrokeAndFill(copy);
  }
  if (lensHere) ok &= RestoreState();
  return ok;
}

// The stroke attributes, the fill and then the geometry, under the pen
// transform when the outline has one.
bool WPDFMarkingContext::PaintStrokeAndFill(const WPDFShapeRecord& record) {
  bool ok = ApplyStroke(record);
  ok &= ApplyFill(record);

  MATRIX inverse;
  bool penTransform = false;
  MATRIX pen;
  // Text is stroked with the plain pen: a text object has no place inside
  // the pen's saved state.
  if (const RUV_OUTLINE* outline = record.outline;
      outline != nullptr && record.kind != WPDFShapeRecord::kTextRun &&
      (outline->nibStretch != 100 || !ZuvMath::IsIdentity(outline->matrix))) {
    pen = outline->matrix;
    pen.m[2] = 0;
    pen.m[5] = 0;
    if (outline->nibStretch != 100)
      pen = ZuvMath::Multiply(pen, ZuvMath::ConstructScaledRotationMatrix(
                                       outline->nibStretch / 100.0, 1.0,
                                       outline->nibAngle / 1000000.0 * kDegreesToRadians));
    // A pen that flattens to a line cannot be undone for the path: it is
    // drawn with the plain pen rather than with infinite coordinates.
    penTransform = ZuvMath::Invert(pen, inverse);
  }
  if (penTransform) {
    ok &= SaveState();
    ok &= ConcatMatrix(pen);
  }
  ok &= WriteGeometry(record, penTransform ? &inverse : nullptr);
  if (penTransform) ok &= RestoreState();
  return ok;
}

bool WPDFMarkingContext::WriteGeometry(const WPDFShapeRecord& record, const MATRIX* inverse) {
  switch (record.kind) {
    case WPDFShapeRecord::kPolycurve: {
      const auto count = static_cast<int32_t>(record.points.size());
      if (inverse == nullptr)
        return WritePath(count, record.points.data(), record.nodes.data(), record.pieces,
                         record.fill, record.outline, record.use, record.coordinates);
      const bool host = record.coordinates == PathCoordinates::kHost;
      const double ox = host ? origin_.left : 0.0;
      const double oy = host ? origin_.bottom : 0.0;
      std::vector<tagPOINT> points(record.points.begin(), record.points.end());
      for (tagPOINT& p : points) {
        double x = p.x - ox, y = p.y - oy;
        ZuvMath::TransformPoint(*inverse, x, y);
        p = {static_cast<int32_t>(std::lround(x + ox)), static_cast<int32_t>(std::lround(y + oy))};
      }
      return WritePath(count, points.data(), record.nodes.data(), record.pieces, record.fill,
                       record.outline, record.use, record.coordinates);
    }
    case WPDFShapeRecord::kRectangle:
      if (inverse != nullptr) return WriteRectThrough(record, *inverse);
      return WriteRect(record.rect.left, record.rect.bottom, record.rect.width, record.rect.height,
                       record.fill, record.outline, record.use, record.coordinates);
    case WPDFShapeRecord::kTextRun:
      return WriteTextRun(record);
    default:
      return false;
  }
}

bool WPDFMarkingContext::WriteTextRun(const WPDFShapeRecord& record) {
  if (textLayout == nullptr) return true;
  WPDFTextLayout& layout = *textLayout;
  // Fill, stroke, both or neither; a clip adds 4.
  uint32_t mode = record.fill != nullptr ? (record.outline != nullptr ? 2 : 0)
                                         : (record.outline != nullptr ? 1 : 3);
  if (record.use == PathUse::kClip) mode += 4;
  bool ok = true;
  if (mode != layout.state.renderingMode) {
    // The clip of the text object's text is set at its end.
    if (layout.state.renderingMode >= 4) ok &= CloseTextObject();
    ok &= layout.BeginText();
    ok &= operators_.SetRenderingMode(static_cast<int32_t>(mode));
    layout.state.renderingMode = mode;
  }
  MATRIX inverse;
  if (layout.hostTextMatrix != nullptr && ZuvMath::Invert(*layout.hostTextMatrix, inverse)) {
    ok &= layout.BeginText();
    ok &= operators_.SetTextMatrix(inverse);
    layout.baseTextMatrix = *layout.hostTextMatrix;
  } else {
    layout.baseTextMatrix = MATRIX{};
  }
  for (const WPDFTextLine& line : layout.lines) ok &= layout.WriteText(line);
  return ok;
}

bool WPDFMarkingContext::WriteRectThrough(const WPDFShapeRecord& record, const MATRIX& inverse) {
  const bool host = record.coordinates == PathCoordinates::kHost;
  const double x0 = record.rect.left - (host ? origin_.left : 0.0);
  const double y0 = record.rect.bottom - (host ? origin_.bottom : 0.0);
  const double xs[4] = {x0, x0 + record.rect.width, x0 + record.rect.width, x0};
  const double ys[4] = {y0, y0, y0 + record.rect.height, y0 + record.rect.height};
  bool ok = true;
  for (int i = 0; i < 4; ++i) {
    double x = xs[i], y = ys[i];
    ZuvMath::TransformPoint(inverse, x, y);
    ok &= i == 0 ? operators_.MoveTo(ToPoints(x), ToPoints(y))
                 : operators_.LineTo(ToPoints(x), ToPoints(y));
  }
  ok &= operators_.ClosePath();
  ok &= WritePaintOperator(record.fill, record.outline, true, record.use);
  return ok;
}

bool WPDFMarkingContext::HasSegments(std::span<const uint8_t> nodeTypes) {
  using namespace PymCrv::NodeType;
  bool point = false;  // a node before that can start a segment
  int32_t controls = 0;  // control points since the last other node
  for (const uint8_t node : nodeTypes) {
    if (Kind(node) == kControl) {
      ++controls;
      continue;
    }
    if (point && (Kind(node) == kLine || (Kind(node) == kCurve && controls >= 2))) return true;
    point = true;
    controls = 0;
  }
  return false;
}

bool WPDFMarkingContext::WritePath(int32_t count, const tagPOINT* points, const uint8_t* nodeTypes,
                                   PiecePainting pieces, const RUV_FILL* fill,
                                   const RUV_OUTLINE* outline, PathUse use,
                                   PathCoordinates coordinates) {
  if (count > 0 && (points == nullptr || nodeTypes == nullptr)) return false;
  // A painting operator without a path is no PDF path object.
  if (count < 1 || !HasSegments({nodeTypes, static_cast<size_t>(count)})) return true;
  using namespace PymCrv::NodeType;
  const bool host = coordinates == PathCoordinates::kHost;
  const auto xOf = [&](const tagPOINT& p) -> double { return host ? PointsX(p.x) : p.x; };
  const auto yOf = [&](const tagPOINT& p) -> double { return host ? PointsY(p.y) : p.y; };
  const bool eachPiece = pieces == PiecePainting::kEachPiece;
  bool ok = true;
  bool open = false;  // a subpath has begun: there is a current point
  bool moveWritten = false;  // the subpath's "m" is out
  // Closed, for the subpath being read: set by a closing bit or a line back
  // to the start. Once a node has carried a piece bit, a new subpath does
  // not clear it but carries it on: the pieces of a shape painted one by one
  // keep the closed state the shape reached.
  bool closed = false;
  bool closeWritten = false;  // the subpath's "h" is out
  bool closePending = false;  // a subpath that drew is closed, its "h" not out
  bool lastClosed = false;  // closed, for the last subpath that drew a segment
  bool unpainted = false;  // segments written since the last painting operator
  bool pieceSeen = false;
  bool piecePending = false;
  tagPOINT start{0, 0};
  int32_t segments = 0;  // of the subpath being read
  int32_t controls = 0;  // control points since the last other node

  // "m" waits for the subpath's first segment, so that a subpath whose
  // segments are all dropped writes nothing.
  const auto beginSegment = [&] {
    if (!moveWritten) {
      // A subpath closed by its flag alone ends with "h" only here, where a
      // new subpath follows it: the painting operator closes just the last
      // one, so leaving the "h" out would leave this one open.
      if (closePending) ok &= operators_.ClosePath();
      closePending = false;
      ok &= operators_.MoveTo(xOf(start), yOf(start));
      moveWritten = true;
    }
    unpainted = true;
  };

  for (int32_t i = 0; i < count; ++i) {
    const uint8_t node = nodeTypes[i];
    const tagPOINT& p = points[i];
    const bool hasNext = i + 1 < count;
    const bool lastOfSubpath = !hasNext || Kind(nodeTypes[i + 1]) == kMove;

    if (Kind(node) == kControl) {
      ++controls;  // written with the curve end that follows
    } else if (Kind(node) == kMove || !open) {
      // A line or curve with no subpath before it has nothing to draw
      // from: its point starts the subpath instead.
      if (segments > 0) {
        lastClosed = closed;
        closePending = false;
        if (closed && piecePending && eachPiece) {
          // The closing operator closes the piece itself.
          ok &= WritePaintOperator(fill, outline, true, use);
          piecePending = false;
          unpainted = false;
        } else if (closed && !closeWritten) {
          closePending = true;
        }
      }
      if (!lastOfSubpath) closed = pieceSeen && closed;
      open = true;
      moveWritten = false;
      start = p;
      segments = 0;
      closeWritten = false;
    } else if (Kind(node) == kLine) {
      beginSegment();
      if (lastOfSubpath && p == start) {
        // The line back to the start is the close itself.
        ok &= operators_.ClosePath();
        closed = true;
        closeWritten = true;
      } else {
        ok &= operators_.LineTo(xOf(p), yOf(p));
      }
      ++segments;
    } else if (controls >= 2) {
      beginSegment();
      const tagPOINT& c1 = points[i - 2];
      const tagPOINT& c2 = points[i - 1];
      ok &= operators_.CurveTo(xOf(c1), yOf(c1), xOf(c2), yOf(c2), xOf(p), yOf(p));
      ++segments;
    }
    // A curve end without its two control points is dropped: the subpath
    // goes on from the last point it reached.
    if (Kind(node) != kControl) controls = 0;
    pieceSeen |= (node & kPiece) != 0;
    closed |= (node & kClosed) != 0;
    if (hasNext) piecePending |= (nodeTypes[i + 1] & kPiece) != 0;
  }
  // A closed last subpath, or one still waiting for its "h", is closed by
  // the lower-case operator.
  if (segments > 0) lastClosed = closed;
  if (unpainted) ok &= WritePaintOperator(fill, outline, lastClosed, use);
  return ok;
}

bool WPDFMarkingContext::WriteRect(double x, double y, double width, double height,
                                   const RUV_FILL* fill, const RUV_OUTLINE* outline, PathUse use,
                                   PathCoordinates coordinates) {
  if (coordinates == PathCoordinates::kHost) {
    x -= origin_.left;
    y -= origin_.bottom;
  }
  bool ok = operators_.Rectangle(ToPoints(x), ToPoints(y), ToPoints(width), ToPoints(height));
  ok &= WritePaintOperator(fill, outline, true, use);
  return ok;
}

PathPaint WPDFMarkingContext::ChoosePaint(const RUV_FILL* fill, const RUV_OUTLINE* outline,
                                          bool closed) {
  const bool filled = IsSimpleFill(fill);
  const bool stroked = IsVisibleOutline(outline);
  if (!filled)
    return !stroked ? PathPaint::kEndPath : closed ? PathPaint::kCloseStroke : PathPaint::kStroke;
  if (!stroked) return PathPaint::kFill;
  return closed ? PathPaint::kCloseFillStroke : PathPaint::kFillStroke;
}

FillRule WPDFMarkingContext::FillRuleInForce() const {
  return Document()->FillMode() == kFillModeEvenOdd ? FillRule::kEvenOdd : FillRule::kNonZero;
}

bool WPDFMarkingContext::WritePaintOperator(const RUV_FILL* fill, const RUV_OUTLINE* outline,
                                            bool closed, PathUse use) {
  const FillRule rule = FillRuleInForce();
  bool ok = true;
  if (use == PathUse::kClip) ok &= operators_.Clip(rule);
  return ok & operators_.Paint(ChoosePaint(fill, outline, closed), rule);
}

}  // namespace pympdf
