#pragma once
// The reading state of one file structure, or of the model file: its
// header and sections, what has been loaded from them, the entities read
// from them (owned here, in the order they were completed) and the
// referenceable ones by unique id. Destroying it destroys its entities
// first; no entity's destructor touches another.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "prc/primary/File.h"
#include "prc/secondary/PRCObject.h"
#include "prc/secondary/Schema.h"

namespace prc::secondary {

class IO_File;

class IO_Structure {
 public:
  IO_Structure(IO_File& owner, std::shared_ptr<const primary::FileStructure> fileStructure)
      : file(&owner), fileStructure(std::move(fileStructure)) {}
  IO_Structure(const IO_Structure&) = delete;
  IO_Structure& operator=(const IO_Structure&) = delete;

  IO_File* file;
  // Empty for the model file.
  std::shared_ptr<const primary::FileStructure> fileStructure;
  std::shared_ptr<Schema> schema;
  PRCObject* globals = nullptr;
  PRCObject* tree = nullptr;
  std::map<uint32_t, PRCObject*> entitiesByUniqueId;
  std::vector<std::unique_ptr<PRCObject>> entities;
};

// Reads the structure's schema, globals and tree once; true when all three
// are there afterwards. A structure read before, even in part, is not read
// again. Reading errors pass as their exceptions.
bool LoadFileStructure(IO_Structure& structure);

}  // namespace prc::secondary
