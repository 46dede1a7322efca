/*
 * Affine matrix and rectangle arithmetic on 2 × 3 matrices stored row by row: x' = m0·x + m1·y +
 * m2 and y' = m3·x + m4·y + m5. Multiply puts its first argument first in the chain, and the
 * rotation and scaling builders rely on that order. Results are computed in double and rounded to
 * host units only when a point is produced.
 */
#include "host/port/ZuvMatrix.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <iterator>
#include <numbers>

namespace pympdf::ZuvMath {

namespace {

// Swaps edges where needed so that left <= right and bottom <= top, which the comparisons in
// IntersectRect depend on.
tagRECT Normalized(const tagRECT& r) {
  return {std::min(r.left, r.right), std::max(r.top, r.bottom), std::max(r.left, r.right),
          std::min(r.top, r.bottom)};
}

int32_t Clamped(double value) {
  // NaN has no integer value and would pass through the clamp, so it is turned into 0 before the
  // cast.
  if (std::isnan(value)) return 0;
  return static_cast<int32_t>(std::clamp(std::round(value), double{INT32_MIN}, double{INT32_MAX}));
}

}  // namespace

bool IsIdentity(const MATRIX& m, double tolerance) {
  const MATRIX identity;
  for (int i = 0; i < 6; ++i)
    if (std::fabs(m.m[i] - identity.m[i]) > tolerance) return false;
  return true;
}

bool IsFinite(const MATRIX& m) {
  return std::all_of(std::begin(m.m), std::end(m.m), [](double v) { return std::isfinite(v); });
}

MATRIX Multiply(const MATRIX& a, const MATRIX& b) {
  MATRIX r;
  // Rows of b times columns of a, with an implied last row 0 0 1. That row is why b's own shift is
  // added to m[2] and m[5] alone.
  r.m[0] = b.m[0] * a.m[0] + b.m[1] * a.m[3];
  r.m[1] = b.m[0] * a.m[1] + b.m[1] * a.m[4];
  r.m[2] = b.m[0] * a.m[2] + b.m[1] * a.m[5] + b.m[2];
  r.m[3] = b.m[3] * a.m[0] + b.m[4] * a.m[3];
  r.m[4] = b.m[3] * a.m[1] + b.m[4] * a.m[4];
  r.m[5] = b.m[3] * a.m[2] + b.m[4] * a.m[5] + b.m[5];
  return r;
}

bool Invert(const MATRIX& m, MATRIX& inverse, double tolerance) {
  const double det = m.m[0] * m.m[4] - m.m[1] * m.m[3];
  if (!std::isfinite(det) || std::fabs(det) <= tolerance) return false;
  MATRIX r;
  r.m[0] = m.m[4] / det;
  r.m[1] = -m.m[1] / det;
  r.m[3] = -m.m[3] / det;
  r.m[4] = m.m[0] / det;
  // The shift is the original one sent through the inverted linear part, so those four entries
  // must be ready first. Scale 2 with shift 10 gives 0.5 and -(0.5 · 10) = -5.
  r.m[2] = -(r.m[0] * m.m[2] + r.m[1] * m.m[5]);
  r.m[5] = -(r.m[3] * m.m[2] + r.m[4] * m.m[5]);
  // Written only on success and from a local copy, so inverse may be the same object as m.
  inverse = r;
  return true;
}

void TransformPoint(const MATRIX& m, double& x, double& y) {
  // Held in tx because the next line still needs the old x.
  const double tx = m.m[0] * x + m.m[1] * y + m.m[2];
  y = m.m[3] * x + m.m[4] * y + m.m[5];
  x = tx;
}

tagPOINT TransformPoint(const MATRIX& m, const tagPOINT& p) {
  double x = p.x, y = p.y;
  TransformPoint(m, x, y);
  return {Clamped(x), Clamped(y)};
}

MATRIX RotateMatrix(const MATRIX& m, int32_t angle) {
  constexpr int32_t kQuarterTurn = 90000000;
  double c = 0, s = 0;
  if (angle % kQuarterTurn == 0) {
    static constexpr double kCos[4] = {1, 0, -1, 0};
    // The remainder keeps the sign of the angle, so 4 is added to bring it into 0..3. For
    // -90000000 it is -1, then 3, giving c = kCos[3] = 0 and s = kCos[2] = -1.
    const int32_t quarter = ((angle / kQuarterTurn) % 4 + 4) % 4;
    c = kCos[quarter];
    s = kCos[(quarter + 3) % 4];
  } else {
    const double radians = angle / 1000000.0 * std::numbers::pi / 180.0;
    c = std::cos(radians);
    s = std::sin(radians);
  }
  return Multiply(MATRIX{{c, -s, 0, s, c, 0}}, m);
}

MATRIX ConstructScaledRotationMatrix(double sx, double sy, double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  // Turn the direction onto the x axis, scale, turn back.
  const MATRIX toAxis{{c, s, 0, -s, c, 0}};
  const MATRIX scale{{sx, 0, 0, 0, sy, 0}};
  const MATRIX back{{c, -s, 0, s, c, 0}};
  return Multiply(Multiply(toAxis, scale), back);
}

bool IntersectRect(tagRECT& r, const tagRECT& other) {
  const tagRECT a = Normalized(r), b = Normalized(other);
  // r is overwritten even when the two do not meet, and its edges are then crossed, which the
  // return value detects.
  r = {std::max(a.left, b.left), std::min(a.top, b.top), std::min(a.right, b.right),
       std::max(a.bottom, b.bottom)};
  return r.left <= r.right && r.bottom <= r.top;
}

tagRECT GetPointsBBox(std::span<const tagPOINT> points) {
  if (points.empty()) return {};
  // Starts from the first point and not from zero, which would pull the origin into every box.
  tagRECT box{points[0].x, points[0].y, points[0].x, points[0].y};
  for (const tagPOINT& p : points) {
    box.left = std::min(box.left, p.x);
    box.right = std::max(box.right, p.x);
    box.bottom = std::min(box.bottom, p.y);
    box.top = std::max(box.top, p.y);
  }
  return box;
}

tagRECT GetUntransformedBBox(const tagRECT& r, const MATRIX& m) {
  MATRIX inverse;
  if (!Invert(m, inverse)) return r;
  tagPOINT corners[4];
  // All four corners are needed, since under a rotation or skew any of them can become an extreme.
  // They stay in double until after the inverse, so rounding happens once.
  const double xs[4] = {double(r.left), double(r.right), double(r.right), double(r.left)};
  const double ys[4] = {double(r.bottom), double(r.bottom), double(r.top), double(r.top)};
  for (int i = 0; i < 4; ++i) {
    double x = xs[i], y = ys[i];
    TransformPoint(inverse, x, y);
    corners[i] = {Clamped(x), Clamped(y)};
  }
  return GetPointsBBox(corners);
}

}  // namespace pympdf::ZuvMath
