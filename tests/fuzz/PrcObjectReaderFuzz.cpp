// The PRC object reader on any section: the first byte picks the set of
// accepted type codes, the authoring version and whether a schema comes
// first; the rest is the section, read entity after entity into a file
// structure. Only the reader's own exceptions may end a reading, and
// afterwards every entity belongs to the structure, every unique id names
// one of them, and every entity answers the containment question.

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
#include "prc/secondary/Containment.h"
#include "prc/secondary/IO_File.h"
#include "prc/secondary/IO_Reader.h"
#include "prc/secondary/ReadObject.h"
#include "prc/secondary/Schema.h"
#include "prc/secondary/StructureEntities.h"

namespace {

using namespace prc::secondary;

void Check(bool condition) {
  if (!condition) std::abort();
}

const std::initializer_list<uint32_t> kSets[] = {
    {201},
    {301},
    {303},
    {304},
    {201, 722},
    {86, 201, 501},
    {310, 311},
    {501},
    {741, 742},
    {731, 732, 733, 734},
    {504, 505, 506},
    {202, 207},
    {232, 233, 234, 235, 236, 237, 238, 239, 240},
    {203, 204, 205},
    {502, 503, 176},
    {701, 702, 703, 711, 712, 713, 721, 723, 724, 725, 726},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t choice = data[0];
  auto container = std::make_shared<prc::primary::File>();
  container->header.authoringVersion = (choice & 0x08) ? 7094 : 8137;
  auto sections = std::make_shared<prc::primary::FileStructure>();
  sections->header.fileId = {7, 7, 7, 7};
  container->structures.push_back(sections);
  IO_File file(container);
  CreateStructures(file);
  IO_Structure& structure = *file.structures[0];
  IO_Reader reader(structure, std::make_shared<const std::vector<uint8_t>>(data + 1, data + size));
  try {
    if (choice & 0x10) ReadSchema(reader);
    const unsigned set = (choice & 0x07) | ((choice & 0xE0) >> 2);
    for (int i = 0; i < 64; ++i) {
      PRCObject* entity = ReadObject(reader, kSets[set % std::size(kSets)]);
      // A tree read here becomes the structure's, so its occurrences can
      // be asked about one another without reading other sections.
      if (entity->Type() == kTreeType && !structure.tree) {
        structure.tree = entity;
        structure.globals = entity;
        structure.schema = std::make_shared<Schema>();
      }
    }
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
  const PRCObject* target = structure.entities.empty() ? nullptr : structure.entities[0].get();
  for (const auto& entity : structure.entities) {
    try {
      entity->References(target);
      if (const auto* product = dynamic_cast<const Product*>(entity.get()))
        FindSonOccurrence(*product, target);
    } catch (const prc::file_error&) {  // a prototype's sections failing to load
    } catch (const prc::invalid_file_error&) {
    } catch (const prc::schema_error&) {
    } catch (const prc::read_object_error&) {
    } catch (const prc::entity_type_error&) {
    }
  }
  return 0;
}
