/*
 * Turns colours and plates into the UTF-16 names inks are written under. A spot plate takes the
 * name of its ink, another plate that of its process colour, and clashes within one set are then
 * resolved in plate order.
 */
#include "graphics/color/WPDFSpotColorName.h"

#include <algorithm>

#include "host/color/DeviceNPlates.h"
#include "pdf/syntax/PrintfFormat.h"
#include "pympdf/SpotColorNames.h"

namespace pympdf {

namespace {

// Widens byte by byte, which is right for ASCII such as the texts formatted here.
std::u16string Wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }

}  // namespace

std::u16string GetSpotColorName(const CLR_COLORSPEC& color) {
  std::u16string name = SpotColorNames::Name(color.spotId);
  if (!name.empty()) return name;
  if (color.spotId != 0) return Wide(FormatText("Spot %u", color.spotId));
  const CLR_COLORSPEC defined = color.GetDefinedColor();
  const uint8_t* c = defined.components;
  return Wide(FormatText("Spot %i-%i-%i-%i-%i", defined.GetType(), c[0], c[1], c[2], c[3]));
}

std::vector<std::u16string> ColorantNames(const WClrColorSpaceDeviceN& plates) {
  std::vector<std::u16string> names;
  for (size_t i = 0; i < plates.GetPlateCount(); ++i) {
    const WClrColorSpaceDeviceN::Plate& plate = plates.GetPlate(i);
    std::u16string name;
    if (plate.type == WClrColorSpaceDeviceN::kSpotPlate) {
      name = GetSpotColorName(plate.color);
    } else {
      const std::string_view process = ProcessPlateName(plate.type);
      name.assign(process.begin(), process.end());
    }
    if (!name.empty()) {
      // The number is put after the base name each time: three plates named Spot 7 become Spot 7,
      // Spot 7 2 and Spot 7 3. Empty names skip this and may repeat.
      const std::u16string base = name;
      for (int repeat = 2; std::find(names.begin(), names.end(), name) != names.end(); ++repeat)
        name = base + Wide(FormatText(" %i", repeat));
    }
    names.push_back(std::move(name));
  }
  return names;
}

}  // namespace pympdf
