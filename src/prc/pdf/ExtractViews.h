#pragma once
// The views a PRC file defines, as plain records the 3D annotation builder
// turns into 3D views: for every active root occurrence the model file
// names, one view per view entity of that occurrence, with its camera, its
// cross sections (the clipping planes of its scene) and its nodes (the
// other views' markup, hidden, then the entities it links to, shown and
// placed). The records hold copies of what they need and nothing of the
// reading, which ends with the call.
//
// The result is all or nothing: malformed data of any kind, a reference to
// an entity the file does not hold, more views, nodes or name bytes than a
// real file has, or a value that is not a finite number anywhere in the
// records gives no views at all, and the builder then uses the host's own
// cameras.

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "prc/io/stream.h"
#include "prc/pdf/Matrix4x4.h"

namespace prc::secondary {
class PRCObject;
}

namespace prc::PDF {

struct Node {
  std::string name;
  bool visible = true;
  Matrix4x4 matrix = kIdentity4x4;
};

struct CrossSection {
  double centre[3] = {};
  double angleA = 0;  // radians: about X
  double angleB = 0;  // about Y
};

struct Camera {
  bool orthographic = false;
  double position[3] = {};
  double lookAt[3] = {};
  double up[3] = {};
  double fieldOfViewX = 0;
  double fieldOfViewY = 0;
  double aspectRatio = 0;
  double nearDistance = 0;
  double farDistance = 0;
  double zoomFactor = 0;
};

struct View {
  std::string name;
  std::string nodeName;
  // The other views' hidden nodes (shared with those views), then the
  // linked nodes.
  std::vector<std::shared_ptr<Node>> nodes;
  std::vector<std::shared_ptr<CrossSection>> crossSections;
  std::shared_ptr<Camera> camera;  // null when the file gives none
};

// What one file may give; more is hostile data.
inline constexpr size_t kMaxViews = 1000;
inline constexpr size_t kMaxNodes = 100000;  // over all views
inline constexpr size_t kMaxNameBytes = size_t{16} << 20;  // all names together

// Never throws; any failure gives no views.
std::vector<std::shared_ptr<View>> ExtractViews(io::stream& data) noexcept;

// The entity's name ("node" when it has none), ".", its hex id, and the
// parent's hex id right behind; empty without an entity.
std::string NodeName(const secondary::PRCObject* entity, const secondary::PRCObject* parent);
// The file structure id, the type code and the unique id of the entity in
// the unsigned integer coding of PRC, as lower-case hexadecimal digits;
// empty without an entity.
std::string EntityHexId(const secondary::PRCObject* entity);

}  // namespace prc::PDF
