#pragma once
// Whether two host colours stand for the same colour space of the export:
// spot colours when they are the same ink (by name, or, unnamed, by number
// and defined colour), whatever their tints; registration colours always;
// DeviceN colours with equal plate sets; process colours of one model
// whose components differ by at most one unit.

#include "pympdf/ColorSpec.h"

namespace pympdf {

bool ColorsAreSimilar(const CLR_COLORSPEC& a, const CLR_COLORSPEC& b);

}  // namespace pympdf
