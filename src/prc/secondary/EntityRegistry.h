#pragma once
// Which class the reader builds for each PRC type code, with the values a
// new entity starts with, and which types carry identifiers that register
// them by unique id. A code without a class here is refused where it is
// read.

#include <cstdint>
#include <memory>

#include "prc/secondary/PRCObject.h"

namespace prc::secondary {

inline constexpr uint32_t kAttributeType = 201;

// A new entity of the code's class; null when the code has none.
std::unique_ptr<PRCObject> CreateEntity(uint32_t code);
bool IsReferenceableType(uint32_t code);

}  // namespace prc::secondary
