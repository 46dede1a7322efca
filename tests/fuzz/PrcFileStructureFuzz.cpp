// A PRC file structure loaded from any globals and tree sections, given
// uncompressed: the first two bytes say where the globals end, the third
// picks the authoring version. Two structures of different ids share the
// sections, so prototypes may cross between them. Loading may only end in
// the reader's own exceptions; afterwards every occurrence answers the
// containment question about every other within bounded time.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "prc/Errors.h"
#include "prc/primary/File.h"
#include "prc/secondary/Containment.h"
#include "prc/secondary/IO_File.h"
#include "prc/secondary/IO_Structure.h"
#include "prc/secondary/StructureEntities.h"

namespace {

using namespace prc::secondary;

bool Load(IO_Structure& structure) {
  try {
    return LoadFileStructure(structure);
  } catch (const prc::file_error&) {
  } catch (const prc::invalid_file_error&) {
  } catch (const prc::schema_error&) {
  } catch (const prc::read_object_error&) {
  } catch (const prc::entity_type_error&) {
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const size_t split = std::min<size_t>(size - 3, size_t{data[0]} << 8 | data[1]);
  const uint8_t* body = data + 3;
  auto globals = std::make_shared<const std::vector<uint8_t>>(body, body + split);
  auto tree = std::make_shared<const std::vector<uint8_t>>(body + split, data + size);
  auto container = std::make_shared<prc::primary::File>();
  container->header.authoringVersion = (data[2] & 1) ? 7094 : 8137;
  for (uint32_t id : {7u, 8u}) {
    auto structure = std::make_shared<prc::primary::FileStructure>();
    structure->header.fileId = {id, id, id, id};
    structure->globals = globals;
    structure->tree = tree;
    container->structures.push_back(structure);
  }
  IO_File file(container);
  CreateStructures(file);
  IO_Structure& structure = *file.structures[0];
  if (!Load(structure)) return 0;
  const auto& all = static_cast<const Tree*>(structure.tree)->productOccurrences;
  // Enough pairs to reach every kind of walk, few enough to stay quick.
  const std::vector<const Product*> occurrences(all.begin(),
                                                all.begin() + std::min<size_t>(all.size(), 32));
  for (const Product* product : occurrences) {
    for (const Product* other : occurrences) {
      try {
        product->References(other);
        FindSonOccurrence(*product, other);
      } catch (const prc::invalid_file_error&) {
      } catch (const prc::file_error&) {  // a prototype's structure failing to load
      } catch (const prc::schema_error&) {
      } catch (const prc::read_object_error&) {
      } catch (const prc::entity_type_error&) {
      }
    }
  }
  return 0;
}
