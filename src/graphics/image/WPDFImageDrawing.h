#pragma once
// What one call of the draw-image operation holds until it ends: the host
// image in use, the images the call made on the way (each replacing the
// one before, all of them going with the call), the colour space the
// image is written in, and the "q" the call wrote and has still to close,
// which it closes, innermost first, when it ends, on every path.

#include <memory>
#include <vector>

#include "graphics/WPDFMarkingContext.h"
#include "graphics/color/WPDFColorSpaceResource.h"
#include "pympdf/HostImage.h"

namespace pympdf {

struct WPDFMarkingContext::ImageDrawing {
  explicit ImageDrawing(WPDFMarkingContext& stream) : stream(stream) {}
  ~ImageDrawing() { Close(); }
  bool Close() {
    bool ok = true;
    for (; open > 0; --open) ok &= stream.RestoreState();
    return ok;
  }
  bool Save() {
    ++open;
    return stream.SaveState();
  }
  // The image from now on; made by this call.
  void Replace(std::unique_ptr<UDIIMG> replacement) {
    if (!replacement) return;
    current = replacement.get();
    made.push_back(std::move(replacement));
  }

  WPDFMarkingContext& stream;
  const UDIIMG* current = nullptr;
  std::vector<std::unique_ptr<UDIIMG>> made;
  WPDFColorSpaceResource* colorSpace = nullptr;
  int open = 0;
};

}  // namespace pympdf
