#pragma once
// Geometry helpers of the host's geometry library that the writers use.

namespace pympdf::ZuvMath {

inline constexpr double kHostUnitsPerInch = 254000.0;
inline constexpr double kPointsPerInch = 72.0;

// Host units (1/254000 inch) to points, in double precision.
inline double ToPoints(double hostUnits) { return hostUnits / kHostUnitsPerInch * kPointsPerInch; }

}  // namespace pympdf::ZuvMath
