#pragma once
// The reading of one PRC file: the parsed container, the structure the
// model file is read into, one structure per file structure, the count of
// entities made so far, which bounds what hostile data can make, and the
// steps its containment walks have taken, which bounds the time they take.

#include <cstdint>
#include <memory>
#include <vector>

#include "prc/primary/File.h"
#include "prc/secondary/IO_Structure.h"

namespace prc::secondary {

class IO_File {
 public:
  // More entities than this in one file is hostile data.
  static constexpr uint64_t kMaxEntities = uint64_t{1} << 20;
  // Each walk visits an entity once, but hostile files can make many walks
  // over one large assembly (many sons sharing a part, many linked items);
  // real files take a small part of this.
  static constexpr uint64_t kMaxWalkSteps = uint64_t{1} << 22;

  explicit IO_File(std::shared_ptr<const primary::File> container)
      : container(std::move(container)) {}
  IO_File(const IO_File&) = delete;
  IO_File& operator=(const IO_File&) = delete;

  std::shared_ptr<const primary::File> container;
  std::shared_ptr<IO_Structure> modelStructure;
  std::vector<std::shared_ptr<IO_Structure>> structures;
  uint64_t entitiesMade = 0;
  uint64_t walkSteps = 0;
};

// A fresh model structure and one empty structure per file structure of the
// container, in its order.
bool CreateStructures(IO_File& file);
// The first structure with this file structure id, loaded; null when none
// has it.
IO_Structure* FindFileStructure(IO_File& file, const primary::Id& id);

}  // namespace prc::secondary
