#pragma once
// Whole PRC files for the view extraction's tests, written with the entity
// writers and laid out by the container assembler: file structures of
// globals (reference coordinate systems) and trees (a part definition and
// the product occurrences), and a model file naming the root occurrences.
// A test changes the fields to make a file hostile; the parts that no
// field reaches it writes itself and passes as raw sections.

#include <cstdint>
#include <optional>
#include <vector>

#include "support/prc/PrcContainer.h"
#include "support/prc/PrcEntityWriter.h"

namespace pympdf::testing {

struct PrcStructureFields {
  PrcId id{};
  std::vector<PrcCoordinateSystemFields> coordinateSystems;  // of the globals
  std::vector<uint32_t> partSystems;  // unique ids; no part when empty
  std::vector<PrcProductFields> products;
  // Uncompressed sections written instead of the fields' own.
  std::optional<PrcBytes> globals, tree;
};

struct PrcRootFields {
  PrcId structure{};
  uint32_t indexPlusOne = 1;
  bool active = true;
};

struct PrcFileFields {
  uint32_t authoringVersion = 8137;
  std::vector<PrcStructureFields> structures;
  std::vector<PrcRootFields> roots;
};

// The uncompressed sections of one structure, and the model file.
PrcBytes PrcGlobalsSection(const PrcStructureFields& f);
PrcBytes PrcTreeSection(const PrcStructureFields& f);
PrcBytes PrcModelSection(const PrcFileFields& f);

PrcBytes WritePrcFile(const PrcFileFields& f);

// The file the 3D tests share: one structure of id {1, 2, 3, 4} whose root
// occurrence "Assembly" (unique id 1, son "Part1" of unique id 2) has two
// views. "Front" (unique id 7) looks from (0, 0, 10) at the origin, up
// (0, 1, 0), cuts along one clipping plane (behaviour 0x03, origin
// (1, 2, 3), X axis (0, 0, 1), Y axis (0, 1, 0)) and links to Part1 through
// the linked item of unique id 30, placed by the globals' coordinate system
// moved to (1, 2, 3). "Top" (unique id 8) looks from (0, 10, 0) at the
// origin, up (0, 0, -1), and links to nothing.
PrcFileFields PrcViewsFixture();

}  // namespace pympdf::testing
