#pragma once
// The schema at the head of a globals or model section, kept as read and
// never interpreted: the reader knows one layout of entities, so a file
// that describes another by schema entries is refused unless it was
// written in that layout.

#include <cstdint>
#include <memory>
#include <vector>

namespace prc::secondary {

class IO_Reader;

struct Schema {
  // The entry count, then each entry's type code, token count and tokens.
  std::vector<uint32_t> words;
};

// Throws prc::schema_error for entries in a file of another authoring
// version, before any entry is read, or for a schema too large to be real.
std::shared_ptr<Schema> ReadSchema(IO_Reader& reader);

}  // namespace prc::secondary
