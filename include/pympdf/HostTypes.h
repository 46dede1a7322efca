#pragma once
// Geometry records shared with the host. Lengths are in host units of
// 1/254000 inch; rectangles are {left, top, right, bottom} with y upwards.

#include <cstdint>

namespace pympdf {

struct tagPOINT {
  int32_t x = 0;
  int32_t y = 0;
  bool operator==(const tagPOINT&) const = default;
};

struct tagSIZE {
  int32_t cx = 0;
  int32_t cy = 0;
  bool operator==(const tagSIZE&) const = default;
};

struct tagRECT {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
  bool operator==(const tagRECT&) const = default;
};

// x' = m[0]*x + m[1]*y + m[2], y' = m[3]*x + m[4]*y + m[5].
struct MATRIX {
  double m[6] = {1, 0, 0, 0, 1, 0};
};

}  // namespace pympdf
