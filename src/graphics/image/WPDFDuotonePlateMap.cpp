/*
 * Turns a duotone's inks into DeviceN plates and then into lookup bytes. Build converts each ink
 * to a printable colour, adds a plate unless an equal one exists, and in a second pass records for
 * each plate the first ink that prints on it. FillLookupTable reads the tone curves through those
 * indices. Build keeps only a pointer to the record, so the record must outlive the filling.
 */
#include "graphics/image/WPDFDuotonePlateMap.h"

#include <algorithm>
#include <optional>

#include "host/color/DuotoneColor.h"

namespace pympdf {

namespace {

constexpr uint16_t kProcessPlates[] = {WClrColorSpaceDeviceN::kCyan, WClrColorSpaceDeviceN::kMagenta,
                                       WClrColorSpaceDeviceN::kYellow,
                                       WClrColorSpaceDeviceN::kBlack};

// The process plate of a CMYK ink: its first component with ink.
std::optional<uint16_t> ProcessPlateOf(const CLR_COLORSPEC& ink) {
  for (size_t i = 0; i < 4; ++i)
    if (ink.components[i] != 0) return kProcessPlates[i];
  return std::nullopt;
}

// Works on a copy, so the caller's ink keeps its density. Two tints of one spot colour compare
// equal this way and share a plate.
CLR_COLORSPEC AtFullDensity(CLR_COLORSPEC color) {
  color.SetDensity(100);
  return color;
}

bool PrintsOn(const CLR_COLORSPEC& ink, const WClrColorSpaceDeviceN::Plate& plate) {
  if (plate.type == WClrColorSpaceDeviceN::kSpotPlate)
    return ink.IsSpot() && AtFullDensity(ink) == plate.color;
  if (ink.IsSpot()) return false;
  const auto process = std::ranges::find(kProcessPlates, plate.type);
  return process != std::end(kProcessPlates) &&
         ink.components[process - std::begin(kProcessPlates)] != 0;
}

}  // namespace

bool WPDFDuotonePlateMap::Build(const DUOTONEIUI& record) {
  record_ = &record;
  plates_ = WClrColorSpaceDeviceN(WClrColorSpaceDeviceN::kNoProcess);
  inkOfPlate_ = {};
  // Checked before the loop because inkCount indexes an array of kMaxInks entries.
  if (record.inkCount == 0 || record.inkCount > DUOTONEIUI::kMaxInks) return false;

  std::array<CLR_COLORSPEC, DUOTONEIUI::kMaxInks> inks;
  for (uint32_t i = 0; i < record.inkCount; ++i) {
    CLR_COLORSPEC& ink = inks[i];
    ink = record.inks[i].color;
    ConvertToValidDuotone(ink, context_);
    WClrColorSpaceDeviceN::Plate plate;
    if (ink.IsSpot()) {
      plate = {WClrColorSpaceDeviceN::kSpotPlate, AtFullDensity(ink)};
    } else {
      const std::optional<uint16_t> type = ProcessPlateOf(ink);
      if (!type) return false;
      plate = {*type, ink};
    }
    // A DeviceN space names each colorant once.
    bool known = false;
    for (size_t p = 0; p < plates_.GetPlateCount(); ++p)
      known |= plates_.GetPlate(p).type == plate.type &&
               (plate.type != WClrColorSpaceDeviceN::kSpotPlate ||
                plates_.GetPlate(p).color == plate.color);
    if (!known) plates_.AddColorPlate(plate.color, plate.type);
  }

  // Runs once the plates are complete, since inks and plates need not match in number: two tints
  // of one spot ink give one plate, and the break leaves it with ink 0.
  for (size_t p = 0; p < plates_.GetPlateCount(); ++p) {
    for (uint32_t i = 0; i < record.inkCount; ++i) {
      if (PrintsOn(inks[i], plates_.GetPlate(p))) {
        inkOfPlate_[p] = i;
        break;
      }
    }
  }
  return true;
}

void WPDFDuotonePlateMap::FillLookupTable(WPDFColorSpaceIndexed& indexed) const {
  if (record_ == nullptr) return;
  // The inner loop follows plate order, so an entry's bytes stand in the order of the space's
  // colorants.
  for (uint32_t j = 0; j < 256; ++j)
    for (size_t p = 0; p < plates_.GetPlateCount(); ++p)
      indexed.AddLookupByte(j, static_cast<uint8_t>(
                                   record_->inks[inkOfPlate_[p]].toneCurve[255 - j] & 0xFF));
}

}  // namespace pympdf
