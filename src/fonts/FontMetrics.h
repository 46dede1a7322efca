#pragma once
// The text metrics of a face in a style, at 1000 units per em, read
// through a device context of the host's window as the descriptors and the
// font programs need them.

#include <cstdint>

#include "host/fonts/FontTextMetrics.h"

namespace pympdf {

// False when no device context comes, the metrics cannot be read or the
// context cannot be released. A face the engine cannot open leaves out
// empty while the answer may still be true: callers test the record.
bool GetFontMetrics(TalvoOpenType::OTMWrapper& out, int32_t face, uint32_t style, void* window);

}  // namespace pympdf
