#pragma once
// The colours of a fountain's steps as the host's colour library computes
// them: evenly spaced along the ramp, the first at the first stop's colour
// and the last at the last stop's. Between two stops a colour follows the
// first stop's midpoint (the point where it is half way) and the first
// stop's blend: component by component in a model both colours share (the
// same ink's tints stay tints of the ink; DeviceN colours of one plate set
// stay DeviceN when kept), or round the hue circle when the stop or the
// whole fountain blends through hue. Stop positions are read from 0 to
// 100, each no earlier than the one before.

#include <cstdint>
#include <span>
#include <vector>

#include "pympdf/ColorContext.h"
#include "pympdf/HostFill.h"

namespace pympdf {

enum class DeviceNBlend : uint8_t { kConvert, kKeep };

// steps colours; none for no stops or fewer than one step.
std::vector<CLR_COLORSPEC> KemMakeInterColorSpecs(std::span<const RUV_FOUNTAINCOLOR> stops,
                                                  int32_t steps,
                                                  const ColorSystem::ColorContext& context,
                                                  DeviceNBlend deviceN, bool hsbFountain = false);

}  // namespace pympdf
