#pragma once
// The reading of one section: the bits of the section, the structure that
// takes the entities read from it, and how deep the entity reads nest.

#include <cstdint>
#include <memory>
#include <vector>

#include "prc/secondary/BitReader.h"

namespace prc::secondary {

class IO_File;
class IO_Structure;

class IO_Reader {
 public:
  IO_Reader(IO_Structure& structure, std::shared_ptr<const std::vector<uint8_t>> section);

  IO_File* file;
  IO_Structure* structure;
  BitReader bits;
  // Entity reads under way inside one another.
  unsigned depth = 0;
};

}  // namespace prc::secondary
