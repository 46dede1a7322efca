/*
 * Turns a type code in the bits into a finished entity owned by the reader's structure. The code
 * and the entity limit are checked before the entity reads its fields, and those reads may come
 * back here for nested entities. Ownership passes to the structure only after Read succeeds, so
 * nested entities stand before the one that holds them.
 */
#include "prc/secondary/ReadObject.h"

#include <algorithm>
#include <map>
#include <memory>

#include "prc/Errors.h"
#include "prc/secondary/BitCoding.h"
#include "prc/secondary/EntityRegistry.h"
#include "prc/secondary/IO_File.h"
#include "prc/secondary/IO_Structure.h"

namespace prc::secondary {
namespace {

// Counts nesting for the lifetime of one read and lowers the count on exceptions too. An entity
// met at depth 255 is still read; one at 256 throws.
class DepthGuard {
 public:
  explicit DepthGuard(IO_Reader& reader) : reader_(reader) {
    if (reader_.depth >= kMaxEntityDepth) throw read_object_error();
    ++reader_.depth;
  }
  ~DepthGuard() { --reader_.depth; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;

 private:
  IO_Reader& reader_;
};

// Read may have entered the entity in the map before it failed, and the pointer would dangle once
// the entity is destroyed.
void Forget(IO_Structure& structure, const PRCObject* entity) {
  std::erase_if(structure.entitiesByUniqueId,
                [entity](const auto& entry) { return entry.second == entity; });
}

}  // namespace

PRCObject* ReadObject(IO_Reader& reader, std::initializer_list<uint32_t> accepted) {
  const uint32_t code = ReadUnsignedInteger(reader.bits);
  if (std::ranges::find(accepted, code) == accepted.end()) throw entity_type_error();
  std::unique_ptr<PRCObject> entity = CreateEntity(code);
  if (!entity) throw entity_type_error();
  if (reader.file->entitiesMade >= IO_File::kMaxEntities) throw read_object_error();
  // The count never goes down, so entities that fail later still use up the file's limit.
  ++reader.file->entitiesMade;
  entity->file = reader.file;
  entity->structure = reader.structure;
  entity->type = code;

  const DepthGuard depth(reader);
  bool read = false;
  try {
    read = entity->Read(reader);
  } catch (...) {
    Forget(*reader.structure, entity.get());
    throw;
  }
  if (!read) {
    Forget(*reader.structure, entity.get());
    throw read_object_error();
  }
  reader.structure->entities.push_back(std::move(entity));
  return reader.structure->entities.back().get();
}

}  // namespace prc::secondary
