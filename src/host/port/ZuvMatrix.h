#pragma once
// Matrix, point and rectangle operations of the host's geometry library.
// Rectangles are {left, top, right, bottom} with y upwards.

#include <cstdint>
#include <span>

#include "pympdf/HostTypes.h"

namespace pympdf::ZuvMath {

inline constexpr double kMatrixTolerance = 2.220446049250313e-16;

bool IsIdentity(const MATRIX& m, double tolerance = kMatrixTolerance);
// No entry is NaN or infinite.
bool IsFinite(const MATRIX& m);
// a × b: the point goes through a first, then through b.
MATRIX Multiply(const MATRIX& a, const MATRIX& b);
// False, and inverse untouched, when m cannot be inverted.
bool Invert(const MATRIX& m, MATRIX& inverse, double tolerance = kMatrixTolerance);
void TransformPoint(const MATRIX& m, double& x, double& y);
// Rounded to the nearest host point; coordinates beyond the 32-bit range
// stop at its ends.
tagPOINT TransformPoint(const MATRIX& m, const tagPOINT& p);
// The rotation by angle (millionths of a degree, counter-clockwise) first,
// then m. Quarter turns are exact.
MATRIX RotateMatrix(const MATRIX& m, int32_t angle);
// A scale by sx along the direction at angle (radians) and by sy across it.
MATRIX ConstructScaledRotationMatrix(double sx, double sy, double angle);

// In place; false, r undefined, when the two do not meet. Rectangles that
// only touch meet: a line's zero-height box stays visible.
bool IntersectRect(tagRECT& r, const tagRECT& other);
tagRECT GetPointsBBox(std::span<const tagPOINT> points);
// The box of r's corners taken back through the inverse of m; r itself
// when m cannot be inverted.
tagRECT GetUntransformedBBox(const tagRECT& r, const MATRIX& m);

}  // namespace pympdf::ZuvMath
