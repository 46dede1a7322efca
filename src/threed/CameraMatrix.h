#pragma once
// The 4x4 matrices of 3D cameras: row-major, in the row-vector convention,
// so a point p maps to p x M and the fourth row holds the translation. A
// view's camera-to-world matrix keeps the first three columns of the four
// rows. The camera of a look-at description and the inversion are here,
// the product with the PRC reader, which places nodes with it; the
// inversion never picks a pivot that is not a number, so a degenerate
// camera falls back to the identity instead of spreading NaN.

#include <array>

#include "prc/pdf/Matrix4x4.h"

namespace pympdf {

using prc::PDF::kIdentity4x4;
using prc::PDF::Matrix4x4;
using prc::PDF::Multiply4x4;

// The matrix to invert in the left half of each row, the identity in the
// right half; the inverse ends there.
using Augmented4x8 = std::array<std::array<double, 8>, 4>;

// The camera-to-world matrix of a camera at eye looking at target; the
// identity when eye and target coincide or up runs along the view.
Matrix4x4 LookAtMatrix(const double (&eye)[3], const double (&target)[3], const double (&up)[3]);

// Gauss-Jordan elimination with partial pivoting; false when a column has
// no usable pivot, the matrix then left partly reduced.
bool Invert4x4(Augmented4x8& matrix);

// The first three columns of the four rows, row by row.
std::array<double, 12> CameraToWorldValues(const Matrix4x4& matrix);

}  // namespace pympdf
