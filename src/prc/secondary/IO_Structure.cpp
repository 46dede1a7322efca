#include "prc/secondary/IO_Structure.h"

#include "prc/secondary/IO_Reader.h"
#include "prc/secondary/ReadObject.h"
#include "prc/secondary/StructureEntities.h"

namespace prc::secondary {
bool LoadFileStructure(IO_Structure& structure) {
  // The model file's structure has no sections of its own to load.
  if (!structure.globals && structure.fileStructure) {
    IO_Reader globals(structure, structure.fileStructure->globals);
    structure.schema = ReadSchema(globals);
    structure.globals = ReadObject(globals, {kGlobalsType});
    IO_Reader tree(structure, structure.fileStructure->tree);
    structure.tree = ReadObject(tree, {kTreeType});
  }
  return structure.schema && structure.globals && structure.tree;
}

}  // namespace prc::secondary
