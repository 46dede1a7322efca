#pragma once
// Where a host fountain lies over the shape it fills, as the host's
// graphics library computes it from the fountain and the shape's bounds
// (host units, {left, top, right, bottom}, y up):
//
// - Linear: the ramp runs through the centre of the bounds (moved by the
//   fountain's centre offsets) along the fountain's angle, across the
//   whole extent of the bounds in that direction, shortened at each end by
//   the edge pad. The box is the bounds' own width and height.
// - Radial, conical and square: the centre is the middle of the bounds
//   moved by the offsets. Both axes are as long as the distance from the
//   centre to the farthest corner of the bounds (for a square fountain,
//   as far as the farthest corner reaches along either axis), less the
//   edge pad: the first along the fountain's angle, the second a quarter
//   turn on. The two further points are the ends of the axes. a is the
//   axes' length and b the distance to the farthest corner, so b / a says
//   how far beyond the axes the bounds reach.
//
// Both answer false, with the output untouched, for empty bounds, for a
// ramp or axes of no length, and for offsets, pads or angles that give
// no finite geometry.

#include "pympdf/HostFill.h"

namespace pympdf {

struct LinearFillParams {
  double startX = 0, startY = 0;  // host units
  double endX = 0, endY = 0;
  double angle = 0;  // radians, counter-clockwise
  double length = 0;  // from start to end
  double boxWidth = 0, boxHeight = 0;
};

struct PlanarFillParams {
  // An axis as the host keeps it: its length and its direction in
  // radians, which ZuvMath::Radians::AngleToVector turns into a vector.
  struct Axis {
    double length = 0;
    double angle = 0;
  };
  double centerX = 0, centerY = 0;  // host units
  double x1 = 0, y1 = 0;  // the end of the first axis
  double x2 = 0, y2 = 0;  // the end of the second axis
  Axis first, second;
  double a = 0, b = 0;
};

// The bounds as doubles: {left, top, right, bottom}.
bool GetLinearFillParams(const RUV_FOUNTAINFILL& fountain, const double (&bounds)[4],
                         LinearFillParams& out);
bool GetPlanarFillParams(const RUV_FOUNTAINFILL& fountain, const double (&bounds)[4],
                         PlanarFillParams& out);

}  // namespace pympdf
