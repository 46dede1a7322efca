#pragma once
// The outline (pen) of a host object.

#include <cstdint>

#include "pympdf/ColorSpec.h"
#include "pympdf/HostTypes.h"

namespace pympdf {

struct RUV_OUTLINE {
  // The outline type is the low four bits of the flag byte.
  static constexpr uint8_t kTypeMask = 0x0F;
  static constexpr uint8_t kNoOutline = 1;
  static constexpr uint8_t kSolid = 2;
  static constexpr uint8_t kDashed = 4;  // also the dashed bit
  static constexpr uint8_t kBehindFill = 0x10;
  static constexpr int kMaxDashes = 16;

  uint8_t flags = kSolid;
  uint16_t lineCap = 0;  // 0 butt, 1 round, 2 square
  uint16_t lineJoin = 0;  // 0 miter, 1 round, 2 bevel
  uint16_t joinOptions = 0;  // non-zero: a join variant the export does not take
  int32_t width = 0;  // host units
  uint16_t nibStretch = 100;  // percent
  int32_t nibAngle = 0;  // millionths of a degree
  MATRIX matrix;  // the pen's own transformation
  CLR_COLORSPEC color;
  CLR_SCREENSPEC screen;
  uint16_t dashCount = 0;
  int32_t dashes[kMaxDashes] = {};  // in dash units
  int32_t dashUnit = 0;  // host units; 0 the line width
  // Arrowheads at the start and end; non-zero: not taken by the export.
  uint64_t startArrow = 0;
  uint64_t endArrow = 0;
  double miterLimit = 10.0;
  bool dashAdjusted = false;  // dashes stretched to fit the path's corners

  uint8_t GetType() const { return flags & kTypeMask; }
  bool IsVisible() const { return GetType() != kNoOutline; }
  bool IsBehindFill() const { return (flags & kBehindFill) != 0; }
  bool IsDashed() const { return (flags & kDashed) != 0; }
  bool IsDashAdjusted() const { return dashAdjusted; }
  double GetMiterLimitRatio() const { return miterLimit; }
  int DashElementCount() const { return dashCount < kMaxDashes ? dashCount : kMaxDashes; }
};

// A dot-dash pattern one of whose dashes has no length.
inline bool RuvDotDashWithZeroDot(const RUV_OUTLINE& outline) {
  for (int i = 0; i < outline.DashElementCount(); i += 2)
    if (outline.dashes[i] == 0) return true;
  return false;
}

}  // namespace pympdf
