#pragma once
// Reads one entity by its type code: the code must be one the caller
// accepts and one the reader has a class for (prc::entity_type_error), the
// entity's own Read must succeed (prc::read_object_error), and entities may
// nest only so deep and be made only so many in one file
// (prc::read_object_error), so hostile data can neither exhaust the stack
// nor memory. A failed entity is destroyed and leaves no unique id behind;
// the entities completed inside it stay with the structure.

#include <cstdint>
#include <initializer_list>

#include "prc/secondary/IO_Reader.h"
#include "prc/secondary/PRCObject.h"

namespace prc::secondary {

inline constexpr unsigned kMaxEntityDepth = 256;

// Never null; the entity belongs to the reader's structure.
PRCObject* ReadObject(IO_Reader& reader, std::initializer_list<uint32_t> accepted);

}  // namespace prc::secondary
