#pragma once
// What a duotone ink may be: a spot colour, or a CMYK colour whose first
// non-zero component names the process plate it prints on. Any other
// colour is made CMYK for it.

#include "pympdf/ColorContext.h"
#include "pympdf/ColorSpec.h"

namespace pympdf {

bool IsValidDuotoneColor(const CLR_COLORSPEC& color);
// A colour that is not valid becomes CMYK in percent in the context.
void ConvertToValidDuotone(CLR_COLORSPEC& color, const ColorSystem::ColorContext& context);

}  // namespace pympdf
