#pragma once
// Type 2 charstrings made from glyph outlines: the advance width, then the
// path as relative integer moves, lines and curves, with no hints, no
// subroutines and no flex, ended by endchar. Coordinates are taken as they
// come: whole glyph-space units of a 1000-unit em, y up, as the program's
// default FontMatrix expects.
//
// A subpath is closed implicitly by the next move and by endchar, so a
// closing point that lies on its subpath's start writes nothing. The
// charstring opens with a move to (smallest x, 0), so that the first
// stack-clearing operator carries the width.

#include <cstdint>
#include <span>
#include <vector>

#include "pympdf/HostTypes.h"

namespace pympdf {

// One number: -107..107 in one byte, to ±1131 in two, anything else as 255
// and a 16.16 fixed-point number with a zero fraction.
void EncodeType2Number(std::vector<uint8_t>& out, int32_t value);

// The charstring of a glyph with these points and node types (the kinds of
// PymCrv::NodeType). An outline that starts with something other than a
// move is taken as if it started with one, and an incomplete curve at the
// end as lines. Coordinates beyond ±16383 cannot be written as relative
// 16-bit steps: such an outline, like an empty one, gives the width alone.
std::vector<uint8_t> EncodeType2Charstring(std::span<const tagPOINT> points,
                                           std::span<const uint8_t> nodes, int32_t width);

}  // namespace pympdf
