#pragma once
// Shapes the demo draws, built as host polycurves in host units.

#include <cmath>
#include <cstdint>
#include <numbers>

#include "pympdf/HostTypes.h"
#include "pympdf/Polycurve.h"

namespace demo {

using pympdf::MATRIX;
using pympdf::tagPOINT;
using pympdf::tagRECT;
using pympdf::PymCrv::PolycurveT;

inline constexpr int32_t kInch = 254000;
inline int32_t In(double inches) { return static_cast<int32_t>(std::lround(inches * kInch)); }
inline tagPOINT At(double x, double y) { return {In(x), In(y)}; }
inline tagRECT Box(double left, double top, double right, double bottom) {
  return {In(left), In(top), In(right), In(bottom)};
}

// Four Bezier quarters; clockwise when reversed is set.
inline PolycurveT& AddEllipse(PolycurveT& curve, double cx, double cy, double rx, double ry,
                              bool reversed = false) {
  constexpr double k = 0.5522847498;
  const double s = reversed ? -1.0 : 1.0;
  curve.MoveTo(In(cx + rx), In(cy));
  curve.CurveTo(At(cx + rx, cy + s * k * ry), At(cx + k * rx, cy + s * ry), At(cx, cy + s * ry));
  curve.CurveTo(At(cx - k * rx, cy + s * ry), At(cx - rx, cy + s * k * ry), At(cx - rx, cy));
  curve.CurveTo(At(cx - rx, cy - s * k * ry), At(cx - k * rx, cy - s * ry), At(cx, cy - s * ry));
  curve.CurveTo(At(cx + k * rx, cy - s * ry), At(cx + rx, cy - s * k * ry), At(cx + rx, cy));
  return curve.Close();
}

inline PolycurveT Ellipse(double cx, double cy, double rx, double ry) {
  PolycurveT curve;
  return AddEllipse(curve, cx, cy, rx, ry);
}

// A closed polygon of n corners at angles a0 + i * step about (cx, cy),
// the odd corners at radius r1 and the even ones at r0.
inline PolycurveT RadialPolygon(double cx, double cy, int n, double a0, double step, double r0,
                                double r1) {
  PolycurveT curve;
  for (int i = 0; i < n; ++i) {
    const double a = a0 + i * step;
    const double r = i % 2 == 0 ? r0 : r1;
    const tagPOINT p = At(cx + r * std::cos(a), cy + r * std::sin(a));
    if (i == 0) curve.MoveTo(p.x, p.y);
    else curve.LineTo(p.x, p.y);
  }
  return curve.Close();
}

// A star drawn as one self-crossing line: its centre is inside under the
// nonzero rule and outside under even-odd.
inline PolycurveT Pentagram(double cx, double cy, double r) {
  return RadialPolygon(cx, cy, 5, std::numbers::pi / 2, 4 * std::numbers::pi / 5, r, r);
}

inline PolycurveT Star(double cx, double cy, double outer, double inner, int points) {
  return RadialPolygon(cx, cy, 2 * points, std::numbers::pi / 2, std::numbers::pi / points, outer,
                       inner);
}

inline PolycurveT RoundedRect(double left, double bottom, double right, double top, double r) {
  constexpr double k = 0.5522847498;
  PolycurveT c;
  c.MoveTo(In(left + r), In(bottom)).LineTo(In(right - r), In(bottom));
  c.CurveTo(At(right - r + k * r, bottom), At(right, bottom + r - k * r), At(right, bottom + r));
  c.LineTo(In(right), In(top - r));
  c.CurveTo(At(right, top - r + k * r), At(right - r + k * r, top), At(right - r, top));
  c.LineTo(In(left + r), In(top));
  c.CurveTo(At(left + r - k * r, top), At(left, top - r + k * r), At(left, top - r));
  c.LineTo(In(left), In(bottom + r));
  c.CurveTo(At(left, bottom + r - k * r), At(left + r - k * r, bottom), At(left + r, bottom));
  return c.Close();
}

// A rotation about the host point (cx, cy) on a page whose lower left
// corner is the host point (ox, oy): the port applies transforms in the
// page's own space, in points from that corner.
inline MATRIX RotationAbout(double cx, double cy, double degrees, double ox, double oy) {
  const double a = degrees * std::numbers::pi / 180.0;
  const double c = std::cos(a), s = std::sin(a);
  // The centre in points from the corner.
  const double px = (cx - ox) * 72.0, py = (cy - oy) * 72.0;
  const double tx = px - (c * px - s * py);
  const double ty = py - (s * px + c * py);
  // Translations go to the port in host units.
  return MATRIX{{c, -s, tx / 72.0 * kInch, s, c, ty / 72.0 * kInch}};
}

}  // namespace demo
