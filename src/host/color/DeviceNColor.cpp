/*
 * Adds plates to a DeviceN set and turns stored plate values into tints capped at 1.
 */
#include "pympdf/DeviceNColor.h"

#include <algorithm>

namespace pympdf {

void WClrColorSpaceDeviceN::AddColorPlate(const CLR_COLORSPEC& color, uint16_t processPlateType) {
  if (color.IsSpot()) {
    CLR_COLORSPEC ink = color;
    // The plate stands for the full ink, so the tint of the given colour is dropped.
    ink.SetDensity(100);
    AddPlate(kSpotPlate, ink);
  } else {
    AddPlate(processPlateType, color);
  }
}

double WClrColorDeviceN::GetTint(size_t plate) const {
  return std::min(1.0, GetPlateValue(plate) / static_cast<double>(GetPlateDivisor(plate)));
}

}  // namespace pympdf
