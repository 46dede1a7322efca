/*
 * Accepts spot and CMYK colours as duotone inks and converts the rest in place to CMYK percent.
 */
#include "host/color/DuotoneColor.h"

#include "host/color/WClrConvert.h"

namespace pympdf {

bool IsValidDuotoneColor(const CLR_COLORSPEC& color) {
  return color.IsSpot() || color.GetType() == CLR_COLORSPEC::kCMYKPercent ||
         color.GetType() == CLR_COLORSPEC::kCMYK255;
}

void ConvertToValidDuotone(CLR_COLORSPEC& color, const ColorSystem::ColorContext& context) {
  if (IsValidDuotoneColor(color)) return;
  // Copied first, because color is also the destination of the conversion.
  const CLR_COLORSPEC in = color;
  WClrConvert::ConvertColorSpec(color, CLR_COLORSPEC::kCMYKPercent, in, context);
}

}  // namespace pympdf
