#pragma once
// One shape to draw: a polycurve, a rectangle or the collected text runs,
// with the fill, outline and lens of the host's display attributes. The
// record only points at what it draws (the host's arrays outlive the
// drawing call), so the copies the painting passes make cost nothing.

#include <cstdint>
#include <optional>
#include <span>

#include "pympdf/DisplayAttributes.h"
#include "pympdf/HostTypes.h"

namespace pympdf {

// What a path is for besides its painting: with kClip it also sets the
// clip, "W" or "W*" before its painting operator (which is "n" for a path
// with neither fill nor outline).
enum class PathUse : uint8_t { kPaint, kClip };

// The numbers a path or rectangle is given in. kHost: host units, written
// in points relative to the left and bottom of the stream's box. kRaw: a
// path's numbers are written as they are; a rectangle's are still scaled
// to points, but not moved to the box.
enum class PathCoordinates : uint8_t { kHost, kRaw };

// Whether the pieces of a shape (the subpaths whose start node carries the
// piece bit) share one painting operator or each get their own.
enum class PiecePainting : uint8_t { kTogether, kEachPiece };

struct WPDFShapeRecord {
  static constexpr int32_t kPolycurve = 1;
  static constexpr int32_t kRectangle = 2;
  static constexpr int32_t kTextRun = 3;

  int32_t kind = kPolycurve;
  const RUV_FILL* fill = nullptr;
  const RUV_OUTLINE* outline = nullptr;
  const RUV_LENS* lens = nullptr;
  const MATRIX* objectMatrix = nullptr;  // for pattern fills
  uint64_t hostValue = 0;
  const tagRECT* bounds = nullptr;  // for fountain and pattern fills and soft masks
  // The extent a transparency lens found for the shape, its pen included:
  // kept with the record, never written into the host's bounds, and what
  // the group of a fill and outline under one lens is made for.
  std::optional<tagRECT> lensBox;
  PathUse use = PathUse::kPaint;
  PathCoordinates coordinates = PathCoordinates::kHost;
  bool patternRelative = false;
  std::span<const tagPOINT> points;  // kind 1, with one node type a point
  std::span<const uint8_t> nodes;
  PiecePainting pieces = PiecePainting::kTogether;
  // Kind 2, host units.
  struct {
    double bottom = 0.0;
    double left = 0.0;
    double width = 0.0;
    double height = 0.0;
  } rect;
};

}  // namespace pympdf
