/*
 * Computes where an image lands on the page and which of its pixels show there. PlacementMatrix
 * gives the matrix for the content stream in points, while AboutFrame, Corners, Outline and
 * PlacedExtent stay in host units and build on one another. VisiblePixels is separate: it works on
 * the untransformed placement and turns a visible rectangle into whole pixels and back into host
 * units.
 */
#include "graphics/image/WPDFImagePlacement.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "host/port/ZuvMatrix.h"
#include "pympdf/Polycurve.h"

namespace pympdf {

namespace {

// 254000 host units make 72 points.
constexpr double kPointsPerUnit = 72.0 / 254000.0;

MATRIX Scale(double sx, double sy) { return MATRIX{{sx, 0, 0, 0, sy, 0}}; }
MATRIX Translate(double dx, double dy) { return MATRIX{{1, 0, dx, 0, 1, dy}}; }

}  // namespace

// The factors apply in the order written: unit square to placement, frame corner to zero, the
// object's matrix, back again, then relative to the origin and into points. The matrix must come
// between the two frame translations, or it would turn the image about another point.
MATRIX WPDFImagePlacement::PlacementMatrix(const tagRECT& placement, const MATRIX& matrix,
                                           const tagRECT& frame, const tagRECT& origin) {
  using ZuvMath::Multiply;
  // The cast comes before the subtraction so that distant edges can't overflow an int32_t. Edges
  // 100 and 299 give a width of 200.
  const double width = std::abs(static_cast<double>(placement.right) - placement.left) + 1;
  const double height = std::abs(static_cast<double>(placement.bottom) - placement.top) + 1;
  MATRIX m = Scale(width, height);
  m = Multiply(m, Translate(placement.left, placement.bottom));
  m = Multiply(m, Translate(-static_cast<double>(frame.left), -static_cast<double>(frame.bottom)));
  m = Multiply(m, matrix);
  m = Multiply(m, Translate(frame.left, frame.bottom));
  m = Multiply(m, Translate(-static_cast<double>(origin.left), -static_cast<double>(origin.bottom)));
  return Multiply(m, Scale(kPointsPerUnit, kPointsPerUnit));
}

MATRIX WPDFImagePlacement::AboutFrame(const MATRIX& matrix, const tagRECT& frame) {
  using ZuvMath::Multiply;
  const MATRIX toCorner = Translate(-static_cast<double>(frame.left), -static_cast<double>(frame.bottom));
  return Multiply(Multiply(toCorner, matrix), Translate(frame.left, frame.bottom));
}

std::array<tagPOINT, 4> WPDFImagePlacement::Corners(const tagRECT& r, const MATRIX& m) {
  using ZuvMath::TransformPoint;
  return {TransformPoint(m, tagPOINT{r.left, r.bottom}), TransformPoint(m, tagPOINT{r.left, r.top}),
          TransformPoint(m, tagPOINT{r.right, r.top}), TransformPoint(m, tagPOINT{r.right, r.bottom})};
}

const std::array<uint8_t, 5> WPDFImagePlacement::kOutlineNodes = {
    PymCrv::NodeType::kMove, PymCrv::NodeType::kLine, PymCrv::NodeType::kLine,
    PymCrv::NodeType::kLine, PymCrv::NodeType::kLine | PymCrv::NodeType::kClosed};

std::array<tagPOINT, 5> WPDFImagePlacement::Outline(const tagRECT& r, const MATRIX& m) {
  const std::array<tagPOINT, 4> c = Corners(r, m);
  return {c[0], c[1], c[2], c[3], c[0]};
}

tagRECT WPDFImagePlacement::PlacedExtent(const tagRECT& placement, const MATRIX& matrix,
                                         const tagRECT& frame) {
  // For a rotated image this box is larger than the image itself.
  return ZuvMath::GetPointsBBox(Corners(placement, AboutFrame(matrix, frame)));
}

std::optional<WPDFImagePlacement::PixelCrop> WPDFImagePlacement::VisiblePixels(
    int32_t rasterWidth, int32_t rasterHeight, const tagRECT& placement, const tagRECT& visible) {
  const double placementWidth = static_cast<double>(placement.right) - placement.left;
  const double placementHeight = static_cast<double>(placement.top) - placement.bottom;
  if (rasterWidth <= 0 || rasterHeight <= 0 || placementWidth <= 0 || placementHeight <= 0)
    return std::nullopt;
  tagRECT inside = visible;
  if (!ZuvMath::IntersectRect(inside, placement)) return std::nullopt;

  // Pixels per host unit. With 100 pixels over a placement from 0 to 400, sx is 0.25; a visible
  // span of 10 to 50 covers 2.5 to 12.5, so x0 is 2, x1 is 13 and the crop is 11 pixels wide.
  const double sx = rasterWidth / placementWidth;
  const double sy = rasterHeight / placementHeight;
  // Clamps before the cast, as rounding outwards may pass the raster's edge.
  const auto pixel = [](double value, int32_t limit) {
    return static_cast<int32_t>(std::clamp(value, 0.0, static_cast<double>(limit)));
  };
  const int32_t x0 = pixel(std::floor((inside.left - placement.left) * sx), rasterWidth);
  const int32_t x1 = pixel(std::ceil((inside.right - placement.left) * sx), rasterWidth);
  const int32_t y0 = pixel(std::floor((inside.bottom - placement.bottom) * sy), rasterHeight);
  const int32_t y1 = pixel(std::ceil((inside.top - placement.bottom) * sy), rasterHeight);
  // Both edges on one pixel boundary leave no pixel to keep.
  if (x1 <= x0 || y1 <= y0) return std::nullopt;

  PixelCrop crop{x0, y0, x1 - x0, y1 - y0, {}};
  // Takes the snapped pixel edges back to host units, so the rectangle fits the cropped raster and
  // not the visible area asked for: pixels 2 and 13 of the example give 8 and 52.
  crop.visible.left = static_cast<int32_t>(std::trunc(x0 / sx)) + placement.left;
  crop.visible.right = static_cast<int32_t>(std::trunc(x1 / sx)) + placement.left;
  crop.visible.bottom = static_cast<int32_t>(std::trunc(y0 / sy)) + placement.bottom;
  crop.visible.top = static_cast<int32_t>(std::trunc(y1 / sy)) + placement.bottom;
  return crop;
}

}  // namespace pympdf
