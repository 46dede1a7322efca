#pragma once
// The views a PRC file defines, as plain records the 3D annotation builder
// turns into 3D views: each view's camera, cross sections and nodes. The
// records hold copies of what they need and nothing of the reading.
// Reading PRC files for views is not built yet: every stream yields none,
// so the builder uses the host's own cameras.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "prc/io/stream.h"

namespace prc::PDF {

struct Node {
  std::string name;
  bool visible = true;
  std::array<double, 16> matrix{};  // row-major, row vectors
};

struct CrossSection {
  double centre[3] = {};
  double angleA = 0;  // radians
  double angleB = 0;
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
  std::vector<std::shared_ptr<Node>> nodes;
  std::vector<std::shared_ptr<CrossSection>> crossSections;
  std::shared_ptr<Camera> camera;  // null when the file gives none
};

// Never throws; any failure gives no views.
std::vector<std::shared_ptr<View>> ExtractViews(io::stream& data) noexcept;

}  // namespace prc::PDF
