#pragma once
// The host colour library's application of a tint list to one colour.

#include <cstdint>

#include "pympdf/ColorContext.h"
#include "pympdf/HostTintList.h"

namespace pympdf {

// rgb: red, green, blue 0 to 255, changed in place; the tint colours are
// converted to RGB in the colour context.
void TNTApplyTintListToRGB(const TNTTINTLIST& list, uint8_t rgb[3],
                           const ColorSystem::ColorContext& context);

}  // namespace pympdf
