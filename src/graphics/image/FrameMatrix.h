#pragma once
// Where an object placed in a frame lies on the page: its matrix applied
// about the frame's lower left corner, then moved to be relative to the
// content stream's origin. Host units throughout; the EPS placement and
// the OPI position share it, so the two never disagree.

#include "host/port/ZuvMatrix.h"
#include "pympdf/HostTypes.h"

namespace pympdf {

inline MATRIX FrameMatrix(const MATRIX& matrix, const tagRECT& frame, const tagRECT& origin) {
  const auto translation = [](double dx, double dy) { return MATRIX{{1, 0, dx, 0, 1, dy}}; };
  MATRIX m = ZuvMath::Multiply(translation(-frame.left, -frame.bottom), matrix);
  m = ZuvMath::Multiply(m, translation(frame.left, frame.bottom));
  return ZuvMath::Multiply(m, translation(-origin.left, -origin.bottom));
}

}  // namespace pympdf
