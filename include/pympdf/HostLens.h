#pragma once
// The lens of a host object: transparency and the other lens effects.

#include <cstdint>

#include "pympdf/HostFill.h"
#include "pympdf/HostTypes.h"

namespace pympdf {

struct RUV_LENS {
  static constexpr uint8_t kTransparency = 5;
  // What the transparency applies to.
  static constexpr int32_t kApplyToFill = 0;
  static constexpr int32_t kApplyToOutline = 1;
  static constexpr int32_t kApplyToBoth = 2;

  uint8_t type = 0;
  double p1 = 0.0;  // opacity percentages
  double p2 = 100.0;
  const RUV_FILL* fill = nullptr;  // the transparency's own shape
  int32_t hasRect = 0;
  tagRECT rect;
  int32_t blendMode = 0;  // 0 keeps the default
  int32_t applyTo = kApplyToBoth;
};

}  // namespace pympdf
