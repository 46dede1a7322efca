#pragma once
// The records of the text escapes: the current object whose text follows,
// the style of a run of text, and the characters of a run.

#include <cstdint>

#include "pympdf/DisplayAttributes.h"
#include "pympdf/HostTypes.h"
#include "pympdf/ObjectProperties.h"

namespace pympdf {

// The data of the current-object escape.
struct CurrentObjectRecord {
  uint64_t unused = 0;
  const DISPATTRIB* attributes = nullptr;  // the text's fill, outline and lens
  const tagRECT* bounds = nullptr;
  const MATRIX* hostTextMatrix = nullptr;  // may be null
  const MATRIX* matrix = nullptr;  // the object's; null: the identity
};

// The data of the text-style escape. The style itself follows the
// properties in the host's record.
struct TextStyleRecord {
  const OBJECT_PROP* properties = nullptr;  // carries the run's hyperlink
};

// The data of the add-text escape: the characters of a run with their
// positions, in the host's record.
struct TextRunRecord {};

}  // namespace pympdf
