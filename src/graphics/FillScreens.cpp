/*
 * Finds the screen that belongs to a fill and tells whether a spot colour is printed through it.
 * Both IsSpotScreened overloads need a spot colour together with a screen whose kind is not 0; the
 * one for fills builds on ScreenOf and HasSpotColor.
 */
#include "graphics/FillScreens.h"

namespace pympdf {

// The answer points into the fill's own data, so it must not outlive the fill.
const CLR_SCREENSPEC* ScreenOf(const RUV_FILL* fill) {
  if (fill == nullptr) return nullptr;
  switch (fill->type) {
    case RUV_FILL::kUniform:
      return &fill->screen;
    case RUV_FILL::kFountain:
      return fill->fountain != nullptr ? &fill->fountain->GetScreenSpec() : nullptr;
    case RUV_FILL::kTwoColorPattern:
    case RUV_FILL::kFullColorPattern:
      return fill->pattern != nullptr ? &fill->pattern->screen : nullptr;
    default:
      return nullptr;
  }
}

bool HasSpotColor(const RUV_FILL& fill) {
  switch (fill.type) {
    case RUV_FILL::kUniform:
      return fill.color.IsSpot();
    case RUV_FILL::kFountain:
      if (fill.fountain == nullptr) return false;
      // One spot colour among the fountain's colours is enough.
      for (int32_t i = 0; i < fill.fountain->GetNumColors(); ++i)
        if (fill.fountain->GetColor(i).IsSpot()) return true;
      return false;
    case RUV_FILL::kTwoColorPattern:
    case RUV_FILL::kFullColorPattern:
      return fill.pattern != nullptr &&
             (fill.pattern->colors[0].IsSpot() || fill.pattern->colors[1].IsSpot());
    default:
      return false;
  }
}

bool IsSpotScreened(const RUV_FILL* fill) {
  const CLR_SCREENSPEC* screen = ScreenOf(fill);
  // ScreenOf answers null for a null fill, so testing the screen first keeps *fill from being
  // reached then.
  return screen != nullptr && HasSpotColor(*fill) && screen->kind != 0;
}

bool IsSpotScreened(const RUV_OUTLINE* outline) {
  return outline != nullptr && outline->color.IsSpot() && outline->screen.kind != 0;
}

}  // namespace pympdf
