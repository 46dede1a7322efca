#include "graphics/image/WPDFImagePlacement.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "host/port/ZuvMatrix.h"

namespace pympdf {

namespace {

constexpr double kPointsPerUnit = 72.0 / 254000.0;

MATRIX Scale(double sx, double sy) { return MATRIX{{sx, 0, 0, 0, sy, 0}}; }
MATRIX Translate(double dx, double dy) { return MATRIX{{1, 0, dx, 0, 1, dy}}; }

}  // namespace

MATRIX WPDFImagePlacement::PlacementMatrix(const tagRECT& placement, const MATRIX& matrix,
                                           const tagRECT& frame, const tagRECT& origin) {
  using ZuvMath::Multiply;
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

tagRECT WPDFImagePlacement::PlacedExtent(const tagRECT& placement, const MATRIX& matrix,
                                         const tagRECT& frame) {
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

  const double sx = rasterWidth / placementWidth;
  const double sy = rasterHeight / placementHeight;
  const auto pixel = [](double value, int32_t limit) {
    return static_cast<int32_t>(std::clamp(value, 0.0, static_cast<double>(limit)));
  };
  const int32_t x0 = pixel(std::floor((inside.left - placement.left) * sx), rasterWidth);
  const int32_t x1 = pixel(std::ceil((inside.right - placement.left) * sx), rasterWidth);
  const int32_t y0 = pixel(std::floor((inside.bottom - placement.bottom) * sy), rasterHeight);
  const int32_t y1 = pixel(std::ceil((inside.top - placement.bottom) * sy), rasterHeight);
  if (x1 <= x0 || y1 <= y0) return std::nullopt;

  PixelCrop crop{x0, y0, x1 - x0, y1 - y0, {}};
  crop.visible.left = static_cast<int32_t>(std::trunc(x0 / sx)) + placement.left;
  crop.visible.right = static_cast<int32_t>(std::trunc(x1 / sx)) + placement.left;
  crop.visible.bottom = static_cast<int32_t>(std::trunc(y0 / sy)) + placement.bottom;
  crop.visible.top = static_cast<int32_t>(std::trunc(y1 / sy)) + placement.bottom;
  return crop;
}

std::optional<DefaultColorSpace> WPDFImagePlacement::SampleSpace(int32_t rasterType,
                                                                 int32_t paletteType, bool tinted,
                                                                 int32_t objectColors) {
  enum Code { kRGB = 1, kCMYK = 3, kGray = 5, kOneBit = 6, kPaletted = 10, kLab = 11 };
  int32_t code = rasterType;
  if (code == kPaletted) {
    if (paletteType == 2) code = kGray;
    else if (paletteType == 4 || paletteType == 5) code = kRGB;
    else if (paletteType == 7) code = kCMYK;
  }
  if (tinted && code != kOneBit) code = kRGB;
  if (code != kGray || tinted) {
    if (objectColors == 0) code = kRGB;
    else if (objectColors == 1) code = kCMYK;
    else if (objectColors == 2) code = kGray;
  }
  switch (code) {
    case kRGB:
      return DefaultColorSpace::kRGB;
    case kCMYK:
      return DefaultColorSpace::kCMYK;
    case kGray:
      return DefaultColorSpace::kGray;
    case kLab:
      return DefaultColorSpace::kLab;
    default:
      return std::nullopt;
  }
}

}  // namespace pympdf
