// The split of a colour onto the plates of a DeviceN plate set.

#include <algorithm>

#include "host/color/ColorsAreSimilar.h"
#include "host/color/WClrConvert.h"

namespace pympdf {

namespace {

using Set = WClrColorSpaceDeviceN;

// Process plates match by type alone; spot plates must also have similar colours.
bool SamePlate(const Set::Plate& a, const Set::Plate& b) {
  if (a.type != b.type) return false;
  return a.type != Set::kSpotPlate || ColorsAreSimilar(a.color, b.color);
}

// The plate's share of a process colour, or none for a plate of no
// process ink.
bool ProcessTint(const Set::Plate& plate, const CLR_COLORSPEC& color,
                 const ColorSystem::ColorContext& context, double& tint) {
  // Subtracting the first type of the range gives the component index, so the plate types must run
  // in the order of the components. The same holds for the red to blue range below.
  if (plate.type >= Set::kCyan && plate.type <= Set::kBlack) {
    CLR_COLORSPEC cmyk;
    WClrConvert::ConvertColorSpec(cmyk, CLR_COLORSPEC::kCMYK255, color, context);
    tint = cmyk.components[plate.type - Set::kCyan] / 255.0;
    return true;
  }
  if (plate.type >= Set::kRed && plate.type <= Set::kBlue) {
    CLR_COLORSPEC rgb;
    WClrConvert::ConvertColorSpec(rgb, CLR_COLORSPEC::kRGB, color, context);
    tint = rgb.components[plate.type - Set::kRed] / 255.0;
    return true;
  }
  return false;
}

}  // namespace

std::vector<double> WClrConvert::SplitDeviceN(const CLR_COLORSPEC& color,
                                              const ColorSystem::ColorContext& context,
                                              const WClrColorSpaceDeviceN& plates) {
  std::vector<double> tints(plates.GetPlateCount(), 0.0);
  if (const WClrColorDeviceN* deviceN = color.GetDeviceN()) {
    const Set& own = deviceN->GetPlates();
    // Tints are carried over without conversion. An ink with no matching plate is dropped, and if
    // several match one plate, the last one's tint stays.
    for (size_t i = 0; i < plates.GetPlateCount(); ++i)
      for (size_t j = 0; j < own.GetPlateCount(); ++j)
        if (SamePlate(plates.GetPlate(i), own.GetPlate(j))) tints[i] = deviceN->GetTint(j);
    return tints;
  }
  if (color.IsSpot()) {
    bool found = false;
    for (size_t i = 0; i < plates.GetPlateCount(); ++i) {
      const Set::Plate& plate = plates.GetPlate(i);
      if (plate.type == Set::kSpotPlate && ColorsAreSimilar(plate.color, color)) {
        // Every similar spot plate receives the tint: density 40 gives 0.4, and densities above
        // 100 count as 100.
        tints[i] = std::min<uint16_t>(color.GetDensity(), 100) / 100.0;
        found = true;
      }
    }
    // A spot colour without a plate of its own goes on to the process plates, where
    // ConvertColorSpec takes its defined colour at its tint.
    if (found) return tints;
  }
  for (size_t i = 0; i < plates.GetPlateCount(); ++i) {
    double tint = 0;
    // Plates of no process ink keep the 0 they started with.
    if (ProcessTint(plates.GetPlate(i), color, context, tint)) tints[i] = tint;
  }
  return tints;
}

}  // namespace pympdf
