/*
 * Searches the entity graph by mutual recursion: WalkReferences guards one entity, then its
 * ReferencesWithin passes its children back with the same walk.
 */
#include "prc/secondary/Containment.h"

#include "prc/Errors.h"
#include "prc/secondary/IO_File.h"
#include "prc/secondary/StructureEntities.h"

namespace prc::secondary {

bool WalkReferences(const PRCObject& entity, const PRCObject* other, ContainmentWalk& walk) {
  // Tested before the visited mark, so an entity refused here can still be searched when a shorter
  // path reaches it.
  if (walk.depth >= ContainmentWalk::kMaxDepth) return false;
  // Repeat visits count too, and the total lives in the file, across walks.
  if (entity.file && ++entity.file->walkSteps > IO_File::kMaxWalkSteps) throw invalid_file_error();
  if (!walk.visited.insert(&entity).second) return false;
  ++walk.depth;
  bool found = false;
  try {
    found = entity.ReferencesWithin(other, walk);
  } catch (...) {
    // Depth counts only open calls, so it must drop on a throw as well.
    --walk.depth;
    throw;
  }
  --walk.depth;
  return found;
}

bool WalkAnyReferences(std::span<PRCObject* const> items, const PRCObject* other,
                       ContainmentWalk& walk) {
  for (const PRCObject* item : items)
    if (WalkReferences(*item, other, walk)) return true;
  return false;
}

bool StartReferences(const PRCObject& entity, const PRCObject* other) {
  ContainmentWalk walk;
  return WalkReferences(entity, other, walk);
}

const Product* FindSonOccurrence(const Product& occurrence, const PRCObject* other) {
  if (other == &occurrence) return &occurrence;
  for (uint32_t son : occurrence.sons) {
    const Product& candidate = occurrence.Son(son);
    if (candidate.References(other)) return &candidate;
  }
  return nullptr;
}

}  // namespace prc::secondary
