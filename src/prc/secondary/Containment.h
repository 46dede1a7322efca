#pragma once
// The walk behind the containment test of part definitions, product
// occurrences and sets. Hostile files may make sons name themselves,
// prototypes name each other, or many occurrences share one son: every
// walk visits an entity once (a second visit answers false) and goes only
// so deep, so a query ends in time linear in the entities it can reach; and
// the walks of one reading together take only so many steps, past which
// they throw prc::invalid_file_error.

#include <cstdint>
#include <set>
#include <span>

#include "prc/secondary/PRCObject.h"

namespace prc::secondary {

class Product;

struct ContainmentWalk {
  static constexpr unsigned kMaxDepth = 512;
  std::set<const PRCObject*> visited;
  unsigned depth = 0;
};

// Whether entity is or contains other, as one step of walk.
bool WalkReferences(const PRCObject& entity, const PRCObject* other, ContainmentWalk& walk);
// Whether any of items is or contains other, in list order.
bool WalkAnyReferences(std::span<PRCObject* const> items, const PRCObject* other,
                       ContainmentWalk& walk);
// A fresh walk from entity.
bool StartReferences(const PRCObject& entity, const PRCObject* other);

// The occurrence itself when it is other, else its first son that is or
// contains other; null when none. Its own part and prototype are not asked.
const Product* FindSonOccurrence(const Product& occurrence, const PRCObject* other);

}  // namespace prc::secondary
