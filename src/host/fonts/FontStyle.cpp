/*
 * Maps a style bit's position to a weight and back.
 */
#include "host/fonts/FontStyle.h"

#include <algorithm>
#include <bit>

namespace pympdf::FontStyle {

int Weight(uint32_t style) {
  style &= kMask;
  if (style == 0) return 400;
  const int highest = 31 - std::countl_zero(style);
  return 100 * (highest / 2 + 1);
}

uint32_t FromWeight(int weight, bool italic) {
  // Weight 650 gives 700 / 100 - 1 = step 6, bit 12: bold.
  const int step = std::clamp((weight + 50) / 100, 1, 9) - 1;
  return uint32_t{1} << (2 * step + (italic ? 1 : 0));
}

}  // namespace pympdf::FontStyle
