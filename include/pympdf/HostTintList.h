#pragma once
// A host image's tint list: colourisations applied in order to every
// colour of a paletted image. Each tint turns a colour into its tint
// colour at the colour's darkness (white stays white, black becomes the
// tint colour at full strength) and blends the result with the colour by
// its amount in percent.

#include <cstdint>
#include <vector>

#include "pympdf/ColorSpec.h"

namespace pympdf {

struct TNTTINT {
  CLR_COLORSPEC color;
  uint8_t amount = 100;  // percent; more reads as 100
};

struct TNTTINTLIST {
  std::vector<TNTTINT> tints;
};

}  // namespace pympdf
