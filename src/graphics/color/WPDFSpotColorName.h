#pragma once
// The name a spot ink is written under: its registered name, or, for an
// ink without one, a name made from its number or defined colour, so that
// distinct unnamed inks get distinct names and no name is empty. The
// colorant names of a DeviceN space are made unique by a number after a
// repeated name.

#include <string>
#include <vector>

#include "pympdf/DeviceNColor.h"

namespace pympdf {

std::u16string GetSpotColorName(const CLR_COLORSPEC& color);
// One name a plate, in plate order; unusable plates get an empty name.
std::vector<std::u16string> ColorantNames(const WClrColorSpaceDeviceN& plates);

}  // namespace pympdf
