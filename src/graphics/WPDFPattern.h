#pragma once
// A coloured tiling pattern: its cell is a content stream of its own,
// repeated across the shape it fills. A vector pattern's cell is drawn by
// the host through the port while the pattern is the current content
// stream; a two-colour bitmap's cell is a background square under the
// bitmap as an image mask in the foreground colour. Its resources are its
// own (the document's shared ones only listed), written right after it.
// A pattern is never shared: every fill makes its own.

#include <cstdint>

#include "graphics/WPDFMarkingContext.h"
#include "pympdf/HostFill.h"

namespace pympdf {

class WPDFPattern : public WPDFMarkingContext {
 public:
  // cell: one period of the pattern in host units, which is also the box
  // its content is measured from.
  WPDFPattern(WPDFContentContext* document, uint32_t objectNumber, uint32_t generation,
              const tagRECT& cell);

  // Whether a tile or a bitmap pattern has a cell a pattern can repeat.
  static bool HasCell(const RUV_TILE* tile);
  static bool HasCell(const RUV_PATTERNFILL* bitmap);

  // The stream's data and the "/PDF" procedure set.
  bool PrepareData() override;
  bool WriteBody(WPDFFile* file) override;
  // The stream's end, then the objects its collection owns.
  bool EndObject(WPDFFile* file) override;

  // The pattern's matrix and the host's drawing of the tile. matrix: the
  // object's, or null; bounds: the filled shape's; frame: the box of the
  // content stream the pattern fills in. False without a cell, and when
  // the host did not draw the tile.
  bool SetUpTile(const RUV_TILE* tile, const MATRIX* matrix, const tagRECT& bounds,
                 const tagRECT& frame, bool patternRelative);
  // The matrix and the cell of a two-colour bitmap pattern; false without
  // a cell or without a bitmap that holds all its rows.
  bool BuildBitmapCell(const RUV_PATTERNFILL* bitmap, const MATRIX* matrix,
                       const tagRECT& bounds, const tagRECT& frame, bool patternRelative);

  double XStep() const { return xStep_; }
  double YStep() const { return yStep_; }
  const MATRIX& Matrix() const { return matrix_; }

 private:
  double xStep_ = 0;  // host units
  double yStep_ = 0;
  MATRIX matrix_;  // translations in points
};

}  // namespace pympdf
