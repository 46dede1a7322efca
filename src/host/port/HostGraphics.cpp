/*
 * Grows the box of a path's points by the farthest a stroke can reach from them. The half width is
 * multiplied by one factor after another, none below 1, so no step narrows the box. All of it
 * stays in double until the edges are cut to 32 bits.
 */
#include "host/port/HostGraphics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "host/port/ZuvMatrix.h"

namespace pympdf {

namespace {

// The largest factor by which the matrix's linear part can lengthen a
// vector.
double LargestStretch(const MATRIX& m) {
  // The larger singular value of the 2 × 2 part. Scales of 3 and 2 give squares = 13 and det = 6,
  // hence sqrt((13 + 5) / 2) = 3.
  const double a = m.m[0], b = m.m[1], c = m.m[3], d = m.m[4];
  const double squares = a * a + b * b + c * c + d * d;
  const double det = a * d - b * c;
  return std::sqrt((squares + std::sqrt(std::max(0.0, squares * squares - 4 * det * det))) / 2);
}

int32_t Saturated(double value) {
  constexpr double kLow = std::numeric_limits<int32_t>::min();
  constexpr double kHigh = std::numeric_limits<int32_t>::max();
  // Clamped before the cast, because converting a double outside the 32-bit range is undefined.
  return static_cast<int32_t>(std::clamp(value, kLow, kHigh));
}

}  // namespace

tagRECT GFXGetOutlineBBox(const RUV_OUTLINE& outline, std::span<const tagPOINT> points) {
  tagRECT box = ZuvMath::GetPointsBBox(points);
  double reach = std::abs(static_cast<double>(outline.width)) / 2;
  reach *= std::max(1.0, outline.nibStretch / 100.0);
  if (ZuvMath::IsFinite(outline.matrix)) reach *= std::max(1.0, LargestStretch(outline.matrix));
  if (outline.lineCap == 2) reach *= std::sqrt(2.0);
  const double miter = outline.GetMiterLimitRatio();
  if (outline.lineJoin == 0 && std::isfinite(miter)) reach *= std::max(1.0, miter);
  // An infinite or NaN reach becomes the largest finite one, so Saturated is not handed a NaN,
  // which a clamp would let through.
  if (!std::isfinite(reach)) reach = std::numeric_limits<int32_t>::max();
  box.left = Saturated(box.left - reach);
  box.bottom = Saturated(box.bottom - reach);
  box.right = Saturated(box.right + reach);
  box.top = Saturated(box.top + reach);
  return box;
}

}  // namespace pympdf
