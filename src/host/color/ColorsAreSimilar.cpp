/*
 * Compares the types first and then applies the rule of that type, so colours of different models
 * never match, even when they look alike.
 */
#include "host/color/ColorsAreSimilar.h"

#include <cstdlib>

#include "pympdf/DeviceNColor.h"
#include "pympdf/SpotColorNames.h"

namespace pympdf {

bool ColorsAreSimilar(const CLR_COLORSPEC& a, const CLR_COLORSPEC& b) {
  if (a.GetType() != b.GetType()) return false;
  switch (a.GetType()) {
    case CLR_COLORSPEC::kRegistration:
      return true;
    case CLR_COLORSPEC::kSpot: {
      const std::u16string name = SpotColorNames::Name(a.spotId);
      if (!name.empty() || a.spotId != b.spotId) return name == SpotColorNames::Name(b.spotId);
      // Both colours have the same id and no name here, so the defined colour decides.
      return a.GetDefinedColor() == b.GetDefinedColor();
    }
    case CLR_COLORSPEC::kDeviceN:
      if (a.GetDeviceN() == nullptr || b.GetDeviceN() == nullptr)
        return a.GetDeviceN() == b.GetDeviceN();
      return a.GetDeviceN()->GetPlates() == b.GetDeviceN()->GetPlates();
    default:
      // The tolerance holds for each component by itself: 100 and 101 match, 100 and 102 do not.
      for (int i = 0; i < 4; ++i)
        if (std::abs(a.components[i] - b.components[i]) > 1) return false;
      return true;
  }
}

}  // namespace pympdf
