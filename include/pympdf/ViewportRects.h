#pragma once
// The data of the viewport escape: what the host draws inside the source
// rectangle is shown scaled into the destination, until the viewport ends.

#include "pympdf/HostTypes.h"

namespace pympdf {

struct ViewportRects {
  const tagRECT* source = nullptr;  // host units
  const tagRECT* destination = nullptr;
};

}  // namespace pympdf
