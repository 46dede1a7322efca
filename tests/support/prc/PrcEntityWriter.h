#pragma once
// Writes PRC entities for the reader's tests from the values of their
// fields, on a PrcWriter: the recurring blocks (content base, graphics,
// user data) and the entities the tests build whole structures from. Like
// the writer beneath it, it shares nothing with the reader: the field
// order is spelled out here again, so a misreading shows as bits out of
// step.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "support/prc/PrcWriter.h"

namespace pympdf::testing {

using PrcId = std::array<uint32_t, 4>;
using PrcVector = std::array<double, 3>;

// No attributes, the name, and for a referenceable entity its two CAD
// identifiers and its unique id.
PrcWriter& WriteContentBase(PrcWriter& w, const std::string& name,
                            std::optional<uint32_t> uniqueId = std::nullopt);
// The "same graphics as before" bit.
PrcWriter& WriteSameGraphics(PrcWriter& w);
// A user data block of bits bits, all ones.
PrcWriter& WriteUserData(PrcWriter& w, unsigned bits = 0);
PrcWriter& WriteVector(PrcWriter& w, const PrcVector& v);

struct PrcReferenceFields {
  uint32_t referencedType = 0;
  std::optional<PrcId> otherStructure;  // absent: the same structure
  uint32_t uniqueId = 0;
};
// Type code included, as for every entity below.
PrcWriter& WriteReferenceUid(PrcWriter& w, const PrcReferenceFields& f);

struct PrcTransformFields {
  uint8_t behaviour = 0;
  PrcVector origin{}, xAxis{}, yAxis{}, zAxis{};
  PrcVector scale{};  // one value when the scale is uniform
  std::array<double, 4> homogeneous{};
};
PrcWriter& WriteCartesianTransform(PrcWriter& w, const PrcTransformFields& f);
// Sixteen coefficients, row by row.
PrcWriter& WriteGeneralTransform(PrcWriter& w, const std::array<double, 16>& coefficients);

// A coordinate system holding a cartesian transformation, or a general one
// when its coefficients are given.
struct PrcCoordinateSystemFields {
  uint32_t uniqueId = 0;
  PrcTransformFields cartesian;
  std::optional<std::array<double, 16>> general;
};
PrcWriter& WriteCoordinateSystem(PrcWriter& w, const PrcCoordinateSystemFields& f);

// A markup linked item: its unique id, the coordinate system it places its
// target in (index plus one into the globals' list; 0 none) and the
// reference to the target, when there is one.
struct PrcLinkedItemFields {
  uint32_t uniqueId = 0;
  uint32_t coordinateSystemIndex = 0;
  std::optional<PrcReferenceFields> target;
};
PrcWriter& WriteLinkedItem(PrcWriter& w, const PrcLinkedItemFields& f);

struct PrcPlaneFields {
  uint8_t behaviour = 0;
  PrcVector origin{}, xAxis{}, yAxis{};
  double scale = 0;
  std::array<double, 8> parameters{};
};
PrcWriter& WritePlane(PrcWriter& w, const PrcPlaneFields& f);

struct PrcCameraFields {
  uint32_t uniqueId = 0;
  bool orthographic = false;
  PrcVector position{}, lookAt{}, up{};
  std::array<double, 6> lens{};  // fov x, fov y, aspect, near, far, zoom
  bool positionNotANumber = false;  // its x written as not a number
};
PrcWriter& WriteCamera(PrcWriter& w, const PrcCameraFields& f);

struct PrcSceneFields {
  uint32_t uniqueId = 0;
  std::optional<PrcCameraFields> camera;
  std::vector<PrcPlaneFields> clippingPlanes;
  std::vector<std::pair<uint32_t, uint32_t>> stylePairs;  // (style, type)
  bool newerLayout = true;  // the final flag
};
PrcWriter& WriteScene(PrcWriter& w, const PrcSceneFields& f);
PrcSceneFields PrcScene(uint32_t uniqueId);

struct PrcViewFields {
  std::string name;
  uint32_t uniqueId = 0;
  PrcPlaneFields plane;
  std::optional<PrcSceneFields> scene;
  std::vector<PrcReferenceFields> linkedItems;
  bool newerLayout = true;  // flags, linked items, display filters
};
PrcWriter& WriteView(PrcWriter& w, const PrcViewFields& f);

struct PrcProductFields {
  std::string name = "product";
  uint32_t uniqueId = 0;
  uint32_t partIndex = 0;
  uint32_t prototypeIndex = 0;
  std::optional<PrcId> prototypeStructure;  // absent: the same structure
  std::vector<uint32_t> sons;
  std::vector<PrcViewFields> views;
  std::vector<PrcLinkedItemFields> linkedItems;  // of its markup data
  uint32_t externalDataIndex = 0;
  std::optional<PrcId> externalStructure;  // absent: the same structure
};
PrcWriter& WriteProduct(PrcWriter& w, const PrcProductFields& f);
PrcProductFields PrcOccurrence(uint32_t uniqueId, uint32_t part = 0, uint32_t prototype = 0,
                               std::vector<uint32_t> sons = {},
                               std::optional<PrcId> prototypeStructure = std::nullopt);

// A part definition whose representation items are coordinate systems with
// the given unique ids, each holding an identity transformation.
PrcWriter& WritePart(PrcWriter& w, uint32_t uniqueId, const std::vector<uint32_t>& systems);
// A tree of one part definition (unique id 900) holding coordinate systems
// of the given ids, or of none when there are none, then the occurrences and
// the internal data.
PrcWriter& WriteTree(PrcWriter& w, const std::vector<uint32_t>& partSystems,
                     const std::vector<PrcProductFields>& products);
// Globals with every list empty.
PrcWriter& WriteEmptyGlobals(PrcWriter& w);
// Globals whose only entries are reference coordinate systems.
PrcWriter& WriteGlobals(PrcWriter& w, const std::vector<PrcCoordinateSystemFields>& systems);

}  // namespace pympdf::testing
