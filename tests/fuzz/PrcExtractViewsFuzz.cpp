// The view extraction on any bytes: it never throws, and whatever views it
// gives stay within the caps and hold only finite numbers.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "prc/io/span_stream.h"
#include "prc/pdf/ExtractViews.h"

namespace {

void CheckFinite(std::span<const double> values) {
  for (double value : values)
    if (!std::isfinite(value)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  prc::io::span_stream in(std::span<const uint8_t>(data, size));
  const auto views = prc::PDF::ExtractViews(in);
  if (views.size() > prc::PDF::kMaxViews) std::abort();
  size_t nodes = 0;
  for (const auto& view : views) {
    nodes += view->nodes.size();
    for (const auto& node : view->nodes) CheckFinite(node->matrix);
    for (const auto& section : view->crossSections) {
      CheckFinite(section->centre);
      CheckFinite({{section->angleA, section->angleB}});
    }
    if (const auto& camera = view->camera) {
      CheckFinite(camera->position);
      CheckFinite(camera->lookAt);
      CheckFinite(camera->up);
      CheckFinite({{camera->fieldOfViewX, camera->fieldOfViewY}});
    }
  }
  if (nodes > prc::PDF::kMaxNodes) std::abort();
  return 0;
}
