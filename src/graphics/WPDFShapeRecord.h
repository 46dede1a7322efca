#pragma once
// One shape to draw: a polycurve, a rectangle or the collected text runs,
// with the fill, outline and lens of the host's display attributes. The
// record only points at what it draws (the host's arrays outlive the
// drawing call), so the copies the painting passes make cost nothing.

#include <cstdint>
#include <span>

#include "pympdf/DisplayAttributes.h"
#include "pympdf/HostTypes.h"

namespace pympdf {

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
  bool clip = false;  // also a clip: "W" or "W*" before the painting operator
  bool convert = true;  // host units relative to the stream's origin
  bool patternRelative = false;
  std::span<const tagPOINT> points;  // kind 1, with one node type a point
  std::span<const uint8_t> nodes;
  bool paintPerSubpath = false;
  // Kind 2, host units.
  struct {
    double bottom = 0.0;
    double left = 0.0;
    double width = 0.0;
    double height = 0.0;
  } rect;
};

}  // namespace pympdf
