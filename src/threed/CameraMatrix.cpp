/*
 * Turns a look-at description into a camera-to-world matrix and cuts such a matrix to the twelve
 * numbers a view keeps. The camera is first described in the world-to-camera direction, then a
 * general inversion on an augmented array turns it round.
 */
#include "threed/CameraMatrix.h"

#include <cmath>
#include <utility>

namespace pympdf {

Matrix4x4 LookAtMatrix(const double (&eye)[3], const double (&target)[3], const double (&up)[3]) {
  double f[3] = {target[0] - eye[0], target[1] - eye[1], target[2] - eye[2]};
  const double fLength = std::sqrt(f[0] * f[0] + f[1] * f[1] + f[2] * f[2]);
  // With eye equal to target this is 0 / 0 and f becomes NaN. The NaN spreads through r into the
  // first column of all four rows, where Invert4x4 finds no pivot.
  for (double& v : f) v /= fLength;
  double r[3] = {up[1] * f[2] - up[2] * f[1], up[2] * f[0] - up[0] * f[2],
                 up[0] * f[1] - up[1] * f[0]};
  const double rLength = std::sqrt(r[0] * r[0] + r[1] * r[1] + r[2] * r[2]);
  for (double& v : r) v /= rLength;
  const double u[3] = {f[1] * r[2] - f[2] * r[1], f[2] * r[0] - f[0] * r[2],
                       f[0] * r[1] - f[1] * r[0]};
  const auto dot = [&](const double(&v)[3]) {
    return eye[0] * v[0] + eye[1] * v[1] + eye[2] * v[2];
  };
  // For eye (0, 0, -5), target at the origin and up (0, 1, 0), the axes are r (1, 0, 0), u (0, 1,
  // 0), f (0, 0, 1) and the last row starts 0, 0, 5. Its inverse has 0, 0, -5 there, the eye
  // again.
  const double worldToCamera[4][4] = {{r[0], u[0], f[0], 0},
                                      {r[1], u[1], f[1], 0},
                                      {r[2], u[2], f[2], 0},
                                      {-dot(r), -dot(u), -dot(f), 1}};
  Augmented4x8 augmented{};
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) augmented[i][j] = worldToCamera[i][j];
    augmented[i][4 + i] = 1;
  }
  if (!Invert4x4(augmented)) return kIdentity4x4;
  Matrix4x4 result{};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) result[i * 4 + j] = augmented[i][4 + j];
  return result;
}

bool Invert4x4(Augmented4x8& a) {
  for (int c = 0; c < 4; ++c) {
    int pivot = c;
    double largest = 0;
    for (int r = c; r < 4; ++r) {
      const double value = std::fabs(a[r][c]);
      // A NaN compares false, so it is never chosen.
      if (value > largest) {
        largest = value;
        pivot = r;
      }
    }
    if (largest == 0) return false;
    std::swap(a[pivot], a[c]);
    const double scale = 1.0 / a[c][c];
    for (double& v : a[c]) v *= scale;
    for (int r = 0; r < 4; ++r) {
      if (r == c) continue;
      // Copied first, because the loop overwrites a[r][c] when k reaches c.
      const double factor = a[r][c];
      for (int k = 0; k < 8; ++k) a[r][k] -= factor * a[c][k];
    }
  }
  return true;
}

std::array<double, 12> CameraToWorldValues(const Matrix4x4& m) {
  std::array<double, 12> values{};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 3; ++j) values[i * 3 + j] = m[i * 4 + j];
  return values;
}

}  // namespace pympdf
