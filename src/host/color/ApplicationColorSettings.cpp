/*
 * Keeps the process-wide colour type for spot alternates in one atomic, so that threads can set
 * and get it without a lock.
 */
#include "pympdf/ApplicationColorSettings.h"

#include <atomic>

#include "pympdf/ColorSpec.h"

namespace pympdf::ColorSystem {

namespace {

std::atomic<uint16_t>& SpotAlternate() {
  static std::atomic<uint16_t> type{CLR_COLORSPEC::kCMYKPercent};
  return type;
}

}  // namespace

void ApplicationColorSettings::SetSpotAlternateType(uint16_t type) {
  // Any type but RGB and Lab is stored as CMYK percent, even CMYK 255.
  const bool known = type == CLR_COLORSPEC::kRGB || type == CLR_COLORSPEC::kLab;
  SpotAlternate() = known ? type : CLR_COLORSPEC::kCMYKPercent;
}

uint16_t ApplicationColorSettings::GetSpotAlternateType() { return SpotAlternate(); }

}  // namespace pympdf::ColorSystem
