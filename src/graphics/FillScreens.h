#pragma once
// The screens fills and outlines are printed with, and whether one is a
// spot colour's own screen, which gets a halftone of its own.

#include "pympdf/HostFill.h"
#include "pympdf/HostOutline.h"

namespace pympdf {

// The screen a fill is printed with, when it has one of its own.
const CLR_SCREENSPEC* ScreenOf(const RUV_FILL* fill);
bool HasSpotColor(const RUV_FILL& fill);
bool IsSpotScreened(const RUV_FILL* fill);
bool IsSpotScreened(const RUV_OUTLINE* outline);

}  // namespace pympdf
