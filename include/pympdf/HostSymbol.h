#pragma once
// A host symbol: drawn once between its definition's begin and end, then
// placed as often as the host likes, each placement turned and scaled about
// the centre of the symbol's box.

#include <cstdint>

#include "pympdf/ClipRecord.h"
#include "pympdf/HostLens.h"
#include "pympdf/HostTypes.h"
#include "pympdf/ObjectProperties.h"

namespace pympdf {

// The data of the begin-definition escape.
struct SymbolDefinition {
  int32_t id = 0;
  int32_t reserved = 0;  // must be 0
  const tagRECT* box = nullptr;  // where the definition's drawing lies, host units
};

// The data of the placement escape.
struct SymbolPlacement {
  int32_t id = 0;
  int32_t unused0 = 0;
  uint64_t unused1 = 0;
  // Acts about the centre of the symbol's box; translations in host units.
  // Null places the symbol where it was drawn.
  const MATRIX* matrix = nullptr;
  const int32_t* keepPrevious = nullptr;  // with clip: 0 pops the clips pushed before
  const ClipRecord* clip = nullptr;  // the placement is clipped when both are given
  const RUV_LENS* lens = nullptr;
  uint64_t reserved[2] = {};  // must be 0
  const OBJECT_PROP* properties = nullptr;
};

}  // namespace pympdf
