/*
 * Answers what a plate is from one fixed table of process inks, searched by type. Spot plates are
 * not in the table and bring their own colour. A type that is neither gives null from the search,
 * which the public functions turn into false, no colour or an empty name.
 */
#include "host/color/DeviceNPlates.h"

#include <array>

namespace pympdf {

namespace {

using Set = WClrColorSpaceDeviceN;

struct ProcessPlate {
  uint16_t type;
  // Views a string literal, so a name handed out stays valid for the whole run.
  std::string_view name;
  CLR_COLORSPEC color;
};

const std::array<ProcessPlate, 7>& ProcessPlates() {
  // Built on first use and not changed afterwards, so pointers into it from FindProcessPlate stay
  // valid.
  static const std::array<ProcessPlate, 7> plates = {{
      {Set::kCyan, "Cyan", CLR_COLORSPEC::MakeCMYK255(255, 0, 0, 0)},
      {Set::kMagenta, "Magenta", CLR_COLORSPEC::MakeCMYK255(0, 255, 0, 0)},
      {Set::kYellow, "Yellow", CLR_COLORSPEC::MakeCMYK255(0, 0, 255, 0)},
      {Set::kBlack, "Black", CLR_COLORSPEC::MakeCMYK255(0, 0, 0, 255)},
      {Set::kRed, "Red", CLR_COLORSPEC::MakeRGB(255, 0, 0)},
      {Set::kGreen, "Green", CLR_COLORSPEC::MakeRGB(0, 255, 0)},
      {Set::kBlue, "Blue", CLR_COLORSPEC::MakeRGB(0, 0, 255)},
  }};
  return plates;
}

const ProcessPlate* FindProcessPlate(uint16_t type) {
  for (const ProcessPlate& plate : ProcessPlates())
    if (plate.type == type) return &plate;
  return nullptr;
}

}  // namespace

bool IsUsablePlate(uint16_t plateType) {
  return plateType == Set::kSpotPlate || FindProcessPlate(plateType) != nullptr;
}

std::optional<CLR_COLORSPEC> PlateColor(const WClrColorSpaceDeviceN::Plate& plate) {
  if (plate.type == Set::kSpotPlate) return plate.color;
  if (const ProcessPlate* process = FindProcessPlate(plate.type)) return process->color;
  return std::nullopt;
}

std::string_view ProcessPlateName(uint16_t plateType) {
  const ProcessPlate* process = FindProcessPlate(plateType);
  return process != nullptr ? process->name : std::string_view();
}

bool IsUsablePlateSet(const WClrColorSpaceDeviceN& plates) {
  // An empty set would pass the loop below, so it is turned down first.
  if (plates.GetPlateCount() == 0) return false;
  for (size_t i = 0; i < plates.GetPlateCount(); ++i)
    if (!IsUsablePlate(plates.GetPlate(i).type)) return false;
  return true;
}

}  // namespace pympdf
