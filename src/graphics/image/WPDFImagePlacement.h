#pragma once
// The geometry of placing a host image: the matrix that maps the image's
// unit square onto its placement rectangle, transformed about the frame's
// lower left corner and written in points relative to a content stream's
// origin; and the pixels of the raster that the visible part of the
// placement covers, snapped outwards to whole pixels and never beyond the
// raster.

#include <array>
#include <cstdint>
#include <optional>

#include "pympdf/HostTypes.h"

namespace pympdf {

class WPDFImagePlacement {
 public:
  // The image covers (right − left + 1) × (top − bottom + 1) host units of
  // the placement: both edges are inside it.
  static MATRIX PlacementMatrix(const tagRECT& placement, const MATRIX& matrix,
                                const tagRECT& frame, const tagRECT& origin);

  // The object's matrix about the frame's lower left corner, in host
  // units: how the placement moves the image, its frame clip and the
  // clips that may hide it.
  static MATRIX AboutFrame(const MATRIX& matrix, const tagRECT& frame);
  // The rectangle's corners through m: lower left, upper left, upper
  // right, lower right.
  static std::array<tagPOINT, 4> Corners(const tagRECT& r, const MATRIX& m);
  // The rectangle through m as a closed polycurve of five points (the
  // first repeated), of the node types kOutlineNodes.
  static std::array<tagPOINT, 5> Outline(const tagRECT& r, const MATRIX& m);
  static const std::array<uint8_t, 5> kOutlineNodes;
  // The box of the placement's corners as placed.
  static tagRECT PlacedExtent(const tagRECT& placement, const MATRIX& matrix,
                              const tagRECT& frame);

  struct PixelCrop {
    int32_t x = 0, y = 0;  // from the raster's left and bottom
    int32_t width = 0, height = 0;
    tagRECT visible;  // the pixels' edges in host units
  };
  // None when nothing of the raster is visible: an empty raster or
  // placement, or a visible rectangle that misses the placement.
  static std::optional<PixelCrop> VisiblePixels(int32_t rasterWidth, int32_t rasterHeight,
                                                const tagRECT& placement,
                                                const tagRECT& visible);
};

}  // namespace pympdf
