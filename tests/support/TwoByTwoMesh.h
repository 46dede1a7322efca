#pragma once
// A host gradient mesh to draw in tests, centred on the origin, with the
// points, patch flags and colours it points at kept together so that the
// mesh record stays valid while a test draws with it.

#include <vector>

#include "pympdf/HostMesh.h"
#include "support/HostDrawing.h"

namespace pympdf::testing {

// A mesh of 2 by 2 patches over a 2 inch square, each patch's colours at
// its corners: red at the lower left, green at the lower right, blue at
// the upper right, black at the upper left, white in the middle.
struct TwoByTwoMesh {
  TwoByTwoMesh() {
    const auto p = [](double x, double y) { return tagPOINT{In(x), In(y)}; };
    // Straight edges: each point a third of the way along its edge. The
    // full patches go up their left edge first; each continuation's points
    // run as its row's first patch's after the shared edge.
    auto edgeUp = [&](double x, double y0, double y1) {
      return std::vector<tagPOINT>{p(x, y0 + (y1 - y0) / 3), p(x, y0 + 2 * (y1 - y0) / 3)};
    };
    for (int row = 0; row < 2; ++row) {
      const double b = -1 + row, t = b + 1;
      // Full patch over x -1 to 0: up the left, along the top, down the
      // right, back along the bottom.
      std::vector<tagPOINT> full = {p(-1, b)};
      for (auto q : edgeUp(-1, b, t)) full.push_back(q);
      full.push_back(p(-1, t));
      full.push_back(p(-2.0 / 3, t));
      full.push_back(p(-1.0 / 3, t));
      full.push_back(p(0, t));
      for (auto q : edgeUp(0, t, b)) full.push_back(q);
      full.push_back(p(0, b));
      full.push_back(p(-1.0 / 3, b));
      full.push_back(p(-2.0 / 3, b));
      points.insert(points.end(), full.begin(), full.end());
      // The continuation over x 0 to 1, its shared edge the full patch's
      // right one: along the top, down the right, back along the bottom.
      const std::vector<tagPOINT> next = {p(1.0 / 3, t),      p(2.0 / 3, t),      p(1, t),
                                          edgeUp(1, t, b)[0], edgeUp(1, t, b)[1], p(1, b),
                                          p(2.0 / 3, b),      p(1.0 / 3, b)};
      points.insert(points.end(), next.begin(), next.end());
      flags.push_back({PatchProperties::kFullPatch});
      flags.push_back({PatchProperties::kContinuation});
    }
    flags.push_back({PatchProperties::kEndOfPatches});
    const CLR_COLORSPEC red = CLR_COLORSPEC::MakeRGB(255, 0, 0),
                        green = CLR_COLORSPEC::MakeRGB(0, 255, 0),
                        blue = CLR_COLORSPEC::MakeRGB(0, 0, 255),
                        black = CLR_COLORSPEC::MakeRGB(0, 0, 0),
                        white = CLR_COLORSPEC::MakeRGB(255, 255, 255),
                        mid = CLR_COLORSPEC::MakeRGB(128, 128, 128);
    // Corners in the order of the points: lower left, upper left, upper
    // right, lower right; then the continuation's upper right, lower right.
    colors = {red, mid, white, mid, mid, green, mid, black, mid, white, blue, mid};
    mesh.points = points.data();
    mesh.pointCount = static_cast<int32_t>(points.size());
    mesh.patches = flags.data();
    mesh.patchCount = static_cast<int32_t>(flags.size());
    mesh.colors = colors.data();
    mesh.colorCount = static_cast<int32_t>(colors.size());
  }
  std::vector<tagPOINT> points;
  std::vector<PatchProperties> flags;
  std::vector<CLR_COLORSPEC> colors;
  WCoonsMesh mesh;
};

}  // namespace pympdf::testing
