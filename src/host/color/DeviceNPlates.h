#pragma once
// What the plates of a DeviceN plate set are: the full-ink colour and the
// name of each plate type. Process plates are their ink at 255 in CMYK 0
// to 255 or RGB; a spot plate is its own ink. A plate of a type no
// process or spot ink has is not usable.

#include <optional>
#include <string_view>

#include "pympdf/DeviceNColor.h"

namespace pympdf {

bool IsUsablePlate(uint16_t plateType);
// The plate's colour at full ink; none for an unusable plate.
std::optional<CLR_COLORSPEC> PlateColor(const WClrColorSpaceDeviceN::Plate& plate);
// "Cyan" ... "Blue" for process plates; empty for a spot or unusable plate.
std::string_view ProcessPlateName(uint16_t plateType);
// Whether the plate set as a whole is usable: at least one plate, each usable.
bool IsUsablePlateSet(const WClrColorSpaceDeviceN& plates);

}  // namespace pympdf
