#pragma once
// Questions the host's graphics library answers about its fills.

#include "pympdf/HostFill.h"
#include "pympdf/IPDFEngine.h"

namespace pympdf {

// A vector pattern with transparent parts cannot be written as a plain
// tiling pattern.
inline bool GFXIsVectorPatternTransparent(const RUV_FILL* fill, const WPDFHostCallbacks*) {
  return fill != nullptr && fill->pattern != nullptr && fill->pattern->transparent;
}

}  // namespace pympdf
