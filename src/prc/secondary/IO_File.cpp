/*
 * Builds the reading state of each file structure and finds one by id, loading its sections only
 * when a lookup first needs them.
 */
#include "prc/secondary/IO_File.h"

namespace prc::secondary {

bool CreateStructures(IO_File& file) {
  file.modelStructure = std::make_shared<IO_Structure>(file, nullptr);
  file.structures.clear();
  for (const auto& structure : file.container->structures)
    file.structures.push_back(std::make_shared<IO_Structure>(file, structure));
  return true;
}

IO_Structure* FindFileStructure(IO_File& file, const primary::Id& id) {
  for (const auto& structure : file.structures) {
    if (!structure->fileStructure || structure->fileStructure->header.fileId != id) continue;
    // Globals are set before the tree, so after a tree read that threw, a later lookup returns the
    // structure with a null tree.
    if (!structure->globals) LoadFileStructure(*structure);
    return structure.get();
  }
  return nullptr;
}

}  // namespace prc::secondary
