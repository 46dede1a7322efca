#pragma once
// Freehand ink: one or more strokes, each a run of points joined by
// straight lines, in a colour of its own, with the markup texts of a
// comment. The points are kept in host units relative to the page's
// lower-left corner and become points when written; a node byte of
// kInkStrokeStart begins a stroke.

#include <cstdint>
#include <span>
#include <vector>

#include "interactive/WPDFAnnot.h"
#include "pympdf/ColorSpec.h"
#include "pympdf/HostComment.h"

namespace pympdf {

class WPDFInkAnnot : public WPDFAnnot {
 public:
  using WPDFAnnot::WPDFAnnot;

  bool WriteBody(WPDFFile* file) override;

  // Copies both arrays, which hold the same number of entries.
  void SetStrokes(std::span<const tagPOINT> points, std::span<const uint8_t> nodes);

  CLR_COLORSPEC color = CLR_COLORSPEC::MakeRGB(0, 0, 0);
  bool open = false;

 private:
  std::vector<tagPOINT> points_;
  std::vector<uint8_t> nodes_;
};

}  // namespace pympdf
