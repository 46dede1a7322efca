/*
 * Multiplies two row-major matrices into a separate result, so assigning it to either argument
 * does not disturb the sums.
 */
#include "prc/pdf/Matrix4x4.h"

namespace prc::PDF {

Matrix4x4 Multiply4x4(const Matrix4x4& a, const Matrix4x4& b) {
  Matrix4x4 result{};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      double sum = 0;
      for (int k = 0; k < 4; ++k) sum += a[i * 4 + k] * b[k * 4 + j];
      result[i * 4 + j] = sum;
    }
  return result;
}

}  // namespace prc::PDF
