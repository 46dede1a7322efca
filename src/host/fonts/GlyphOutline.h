#pragma once
// The outline of one glyph, read unscaled from the face (no hinting) and
// scaled to the instance's size (1000 units per em unless asked otherwise),
// y up, rounded to the nearest unit. Quadratic segments become cubic ones.
// Each contour starts with a move and ends on its start point with the
// closing bit set (PymCrv::NodeType): a line back when it ended elsewhere,
// or the curve that closes it.

#include <array>
#include <cstdint>

#include "host/fonts/CGlbChar.h"
#include "host/fonts/PymFntEngine.h"
#include "pympdf/HostTypes.h"
#include "pympdf/Polycurve.h"

namespace pympdf {

struct WugGlyphOutline {
  PymCrv::PolycurveT outline;
  // The origin and the pen position after the glyph: their x difference is
  // the advance width (horizontal, also in a vertical twin).
  std::array<tagPOINT, 2> advance{};

  int32_t AdvanceWidth() const { return advance[1].x - advance[0].x; }
};

// False without an instance, for a glyph beyond the face's glyphs, or when
// FreeType cannot load it. A blank glyph (a space) succeeds with no points
// and keeps its advance. A character without the glyph-index flag is first
// mapped through the character map.
bool WugGetGlyphOutlineData(FontHandle instance, CGlbChar glyph, WugGlyphOutline& out);

}  // namespace pympdf
