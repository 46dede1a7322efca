#pragma once
// The 4x4 matrices of 3D placements: row-major, in the row-vector
// convention, so a point p maps to p x M and the fourth row holds the
// translation. The view extraction places nodes with them and the 3D
// annotation builder computes its cameras with them.

#include <array>

namespace prc::PDF {

using Matrix4x4 = std::array<double, 16>;

inline constexpr Matrix4x4 kIdentity4x4 = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// a x b, each sum taken in the order of k.
Matrix4x4 Multiply4x4(const Matrix4x4& a, const Matrix4x4& b);

}  // namespace prc::PDF
