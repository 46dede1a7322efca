#pragma once
// Geometry helpers of the host's geometry library that the writers use.

#include <cmath>
#include <cstdint>

namespace pympdf::ZuvMath {

inline constexpr double kHostUnitsPerInch = 254000.0;
inline constexpr double kPointsPerInch = 72.0;

// Host units (1/254000 inch) to points, in double precision.
inline double ToPoints(double hostUnits) { return hostUnits / kHostUnitsPerInch * kPointsPerInch; }

// Whole points from an origin, truncated towards zero.
inline int32_t TruncatedPoints(int32_t hostUnits, int32_t origin) {
  return static_cast<int32_t>(std::trunc(ToPoints(static_cast<double>(hostUnits) - origin)));
}

namespace Radians {
// The vector of that length in that direction (radians, counter-clockwise).
inline void AngleToVector(double angle, double length, double& x, double& y) {
  x = length * std::cos(angle);
  y = length * std::sin(angle);
}
}  // namespace Radians

}  // namespace pympdf::ZuvMath
