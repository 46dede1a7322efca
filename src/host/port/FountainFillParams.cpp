/*
 * Turns a fountain fill's angle, centre offset and edge padding into coordinates for drawing a
 * colour ramp within a bounding box. Linear fills get a start and an end point along the angle;
 * planar ones get a centre and two perpendicular vectors reaching the box's farthest corner. Both
 * check the box first and write the result only once its length proves positive and finite.
 */
#include "host/port/FountainFillParams.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "host/port/ZuvMath.h"

namespace pympdf {

namespace {

// Angles come in millionths of a degree: 45000000 is 45 degrees, about 0.785 radians.
constexpr double kMicroDegreesToRadians = std::numbers::pi / 180.0 / 1000000.0;

// The y axis points up, so top must be greater than bottom for a positive height.
struct Frame {
  double left, top, right, bottom;
  double Width() const { return right - left; }
  double Height() const { return top - bottom; }
};

// Bounds are ordered left, top, right, bottom. An infinite or NaN value, or a box without area, is
// refused.
bool ReadFrame(const double (&bounds)[4], Frame& frame) {
  frame = {bounds[0], bounds[1], bounds[2], bounds[3]};
  for (const double v : bounds)
    if (!std::isfinite(v)) return false;
  return frame.Width() > 0 && frame.Height() > 0;
}

// The share of the ramp the pad leaves: at both ends of a linear ramp, at
// the outer end of the others; never all of it.
double PadShare(const RUV_FOUNTAINFILL& fountain, int ends) {
  // The limits leave at least 2% of a linear ramp and 1% of the others. A pad of 20 leaves 0.6
  // with two ends and 0.8 with one.
  const double pad = std::clamp(fountain.edgePad, 0, ends == 2 ? 49 : 99) / 100.0;
  return 1.0 - ends * pad;
}

void Centre(const RUV_FOUNTAINFILL& fountain, const Frame& frame, double& x, double& y) {
  // The offset is a percentage of half the box, so 100 lands on the edge. In a box from 0 to 200,
  // centerX 50 gives 100 + 0.5 * 100 = 150.
  const double offsetX = std::clamp(fountain.centerX, -100, 100) / 100.0;
  const double offsetY = std::clamp(fountain.centerY, -100, 100) / 100.0;
  x = (frame.left + frame.right) / 2 + offsetX * frame.Width() / 2;
  y = (frame.bottom + frame.top) / 2 + offsetY * frame.Height() / 2;
}

}  // namespace

bool GetLinearFillParams(const RUV_FOUNTAINFILL& fountain, const double (&bounds)[4],
                         LinearFillParams& out) {
  Frame frame;
  if (!ReadFrame(bounds, frame)) return false;
  LinearFillParams p;
  p.angle = fountain.angle * kMicroDegreesToRadians;
  // The unit vector of the ramp's axis. Its absolute parts weigh width and height below, so a 100
  // by 100 box at 45 degrees has an extent of about 141.4.
  const double dx = std::cos(p.angle), dy = std::sin(p.angle);
  // The bounds' extent along the axis, less the pad at both ends.
  p.length =
      (frame.Width() * std::fabs(dx) + frame.Height() * std::fabs(dy)) * PadShare(fountain, 2);
  double cx = 0, cy = 0;
  Centre(fountain, frame, cx, cy);
  // Half the length lies on either side of the centre, so an offset centre shifts the whole ramp
  // without changing its length.
  p.startX = cx - dx * p.length / 2;
  p.startY = cy - dy * p.length / 2;
  p.endX = cx + dx * p.length / 2;
  p.endY = cy + dy * p.length / 2;
  p.boxWidth = frame.Width();
  p.boxHeight = frame.Height();
  // Written as a negated comparison so that NaN is refused too.
  if (!(p.length > 0) || !std::isfinite(p.length)) return false;
  out = p;
  return true;
}

bool GetPlanarFillParams(const RUV_FOUNTAINFILL& fountain, const double (&bounds)[4],
                         PlanarFillParams& out) {
  Frame frame;
  if (!ReadFrame(bounds, frame)) return false;
  PlanarFillParams p;
  Centre(fountain, frame, p.centerX, p.centerY);
  const double angle = fountain.angle * kMicroDegreesToRadians;
  const double ux = std::cos(angle), uy = std::sin(angle);
  // The farthest corner, by distance, and by its reach along either axis:
  // the square's half side.
  double farthest = 0, reach = 0;
  // All four corners are tried because an offset centre or a turned axis can make any of them the
  // farthest.
  for (const double x : {frame.left, frame.right}) {
    for (const double y : {frame.bottom, frame.top}) {
      const double dx = x - p.centerX, dy = y - p.centerY;
      farthest = std::max(farthest, std::hypot(dx, dy));
      // The corner is projected on the axis and on its perpendicular. For a centred 100 by 100 box
      // at angle 0, reach is 50 while farthest is about 70.7.
      reach = std::max({reach, std::fabs(dx * ux + dy * uy), std::fabs(dy * ux - dx * uy)});
    }
  }
  const double extent = fountain.GetType() == RUV_FOUNTAINFILL::kSquare ? reach : farthest;
  const double length = extent * PadShare(fountain, 1);
  if (!(length > 0) || !std::isfinite(length)) return false;
  p.first = {length, angle};
  // A quarter turn from the first vector and equally long, so the two span a circle or a square.
  p.second = {length, angle + std::numbers::pi / 2};
  double vx = 0, vy = 0;
  ZuvMath::Radians::AngleToVector(p.first.angle, p.first.length, vx, vy);
  p.x1 = p.centerX + vx;
  p.y1 = p.centerY + vy;
  ZuvMath::Radians::AngleToVector(p.second.angle, p.second.length, vx, vy);
  p.x2 = p.centerX + vx;
  p.y2 = p.centerY + vy;
  // a is the padded length, b the unpadded distance to the farthest corner, also for a square
  // fill.
  p.a = length;
  p.b = farthest;
  out = p;
  return true;
}

}  // namespace pympdf
