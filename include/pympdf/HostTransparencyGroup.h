#pragma once
// The data of the transparency-group escape: the transparency that the
// group opened last is drawn under, and the group's matrix.

#include "pympdf/HostLens.h"
#include "pympdf/HostTypes.h"

namespace pympdf {

struct TransparencyGroupRecord {
  RUV_LENS lens;
  const MATRIX* matrix = nullptr;  // null: the identity
};

}  // namespace pympdf
