#pragma once
// A host image's duotone: a grayscale raster printed with up to four inks,
// each through a tone curve of 256 entries. Entry i of an ink's curve says
// how much of the ink (its low byte, 0 to 255) prints where the tone
// curve is at position i (0 the lightest, 255 the darkest). An ink is a
// spot colour or a CMYK colour; other colours are made CMYK before use.
// Only the first inkCount inks count, and a duotone needs at least one.

#include <array>
#include <cstdint>

#include "pympdf/ColorSpec.h"

namespace pympdf {

struct DUOTONEINK {
  std::array<uint32_t, 256> toneCurve{};
  CLR_COLORSPEC color;
};

struct DUOTONEIUI {
  static constexpr uint32_t kMaxInks = 4;
  std::array<DUOTONEINK, kMaxInks> inks{};
  uint8_t inkCount = 0;  // above kMaxInks, or 0, is no usable duotone
};

}  // namespace pympdf
