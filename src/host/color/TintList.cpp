/*
 * Blends a colour with each tint of a list in turn, each step starting from the rounded result of
 * the one before, so the order of the tints matters.
 */
#include "host/color/TintList.h"

#include <algorithm>
#include <cmath>

#include "host/color/WClrConvert.h"

namespace pympdf {

void TNTApplyTintListToRGB(const TNTTINTLIST& list, uint8_t rgb[3],
                           const ColorSystem::ColorContext& context) {
  for (const TNTTINT& tint : list.tints) {
    CLR_COLORSPEC tintRGB;
    WClrConvert::ConvertColorSpec(tintRGB, CLR_COLORSPEC::kRGB, tint.color, context);
    // Rec. 601 luma: how light the colour is, 0 to 1.
    const double light = (0.299 * rgb[0] + 0.587 * rgb[1] + 0.114 * rgb[2]) / 255.0;
    const double amount = std::min<int>(tint.amount, 100) / 100.0;
    for (int i = 0; i < 3; ++i) {
      // Black (light 0) takes the tint colour in full and white (light 1) stays white. At amount
      // 50, black under a tint component of 200 becomes 100.
      const double tinted = 255.0 - (255.0 - tintRGB.components[i]) * (1.0 - light);
      const double mixed = rgb[i] + (tinted - rgb[i]) * amount;
      rgb[i] = static_cast<uint8_t>(std::clamp(std::lround(mixed), 0L, 255L));
    }
  }
}

}  // namespace pympdf
