#pragma once
// One clip on a content stream's stack: the host's record, the flag it was
// pushed with, and the stack's own copies of a polygon's points and node
// types.

#include <cstdint>
#include <vector>

#include "pympdf/ClipRecord.h"
#include "pympdf/HostTypes.h"

namespace pympdf {

struct WPDFClipEntry {
  ClipRecord record;
  int32_t keepPrevious = 0;
  std::vector<tagPOINT> points;
  std::vector<uint8_t> nodeTypes;
};

}  // namespace pympdf
