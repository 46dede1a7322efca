// The PRC object reader on any section: the first byte picks the set of
// accepted type codes, the authoring version and whether a schema comes
// first; the rest is the section, read entity after entity. Only the
// reader's own exceptions may end a reading, and afterwards every entity
// belongs to the structure and every unique id names one of them.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <set>
#include <stdexcept>
#include <vector>

#include "prc/Errors.h"
#include "prc/primary/File.h"
#include "prc/secondary/IO_File.h"
#include "prc/secondary/IO_Reader.h"
#include "prc/secondary/ReadObject.h"
#include "prc/secondary/Schema.h"

namespace {

using namespace prc::secondary;

void Check(bool condition) {
  if (!condition) std::abort();
}

const std::initializer_list<uint32_t> kSets[] = {{201}, {301},      {303},
                                                 {304}, {201, 722}, {86, 201, 501}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t choice = data[0];
  auto container = std::make_shared<prc::primary::File>();
  container->header.authoringVersion = (choice & 0x08) ? 7094 : 8137;
  IO_File file(container);
  CreateStructures(file);
  IO_Structure& structure = *file.modelStructure;
  IO_Reader reader(structure, std::make_shared<const std::vector<uint8_t>>(data + 1, data + size));
  try {
    if (choice & 0x10) ReadSchema(reader);
    for (int i = 0; i < 64; ++i) ReadObject(reader, kSets[(choice & 0x07) % std::size(kSets)]);
  } catch (const prc::file_error&) {
  } catch (const prc::invalid_file_error&) {
  } catch (const prc::schema_error&) {
  } catch (const prc::read_object_error&) {
  } catch (const prc::entity_type_error&) {
  }
  Check(reader.depth == 0);
  std::set<const PRCObject*> owned;
  for (const auto& entity : structure.entities) {
    Check(entity->structure == &structure && entity->file == &file);
    owned.insert(entity.get());
  }
  for (const auto& [id, entity] : structure.entitiesByUniqueId) Check(owned.contains(entity));
  return 0;
}
