#pragma once
// The host application's colour settings that an export follows: the
// model a kept spot ink's alternate colour is given in. CMYK unless the
// host chose otherwise; one setting for the process.

#include <cstdint>

#include "pympdf/Export.h"

namespace pympdf::ColorSystem {

class PYMPDF_API ApplicationColorSettings {
 public:
  // CLR_COLORSPEC::kCMYKPercent, kRGB or kLab; any other value sets CMYK.
  static void SetSpotAlternateType(uint16_t type);
  static uint16_t GetSpotAlternateType();
};

}  // namespace pympdf::ColorSystem
