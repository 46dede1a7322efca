#pragma once
// The small readings that the entity classes share: counts checked against
// the bits left, lists of sub-entities that grow as they are read, runs of
// doubles, and the authoring-version gate. A count claims at least one bit
// per element, so one that cannot fit in what remains throws
// prc::file_error before anything is read or allocated.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "prc/secondary/IO_Reader.h"
#include "prc/secondary/PRCObject.h"

namespace prc::secondary {

// The layout version whose extra fields the reader knows.
inline constexpr uint32_t kLayoutVersion = 8137;

uint32_t ReadCount(IO_Reader& reader);
// A count, then that many entities of the accepted codes, appended in file
// order.
void ReadEntityList(IO_Reader& reader, std::vector<PRCObject*>& into,
                    std::initializer_list<uint32_t> accepted);
// A count, then that many entities, kept by the structure alone.
void SkipEntityList(IO_Reader& reader, std::initializer_list<uint32_t> accepted);
void SkipDoubles(IO_Reader& reader, uint32_t count);
std::array<double, 3> ReadVector(IO_Reader& reader);
bool FromLayoutVersion(const IO_Reader& reader);
// The id of the file structure being read; zero for the model file.
std::array<uint32_t, 4> CurrentStructureId(const IO_Reader& reader);

}  // namespace prc::secondary
