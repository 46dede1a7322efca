#pragma once
// The clip a host pushes through the device port's clip escape: nothing
// (a saved state only), a rectangle, or a polygon given as a polycurve.

#include <cstdint>

#include "pympdf/HostTypes.h"

namespace pympdf {

struct ClipRecord {
  static constexpr int32_t kNone = 0;
  static constexpr int32_t kRectangle = 3;
  static constexpr int32_t kPolygon = 4;

  // Note the order: top, left, bottom, right (host units, y upwards).
  struct Rect {
    int32_t top;
    int32_t left;
    int32_t bottom;
    int32_t right;
  };
  struct Polygon {
    int32_t count;
    int32_t unused;
    const tagPOINT* points;
  };

  int32_t kind = kNone;
  int32_t reserved = 0;
  union {
    Rect rect;
    Polygon polygon;
  } shape{};
  const uint8_t* nodeTypes = nullptr;  // polygon: one byte per point
  uint8_t further[16] = {};  // carried along, not read

  static ClipRecord Rectangle(const tagRECT& r) {
    ClipRecord record;
    record.kind = kRectangle;
    record.shape.rect = {r.top, r.left, r.bottom, r.right};
    return record;
  }
  // The points and node types stay the caller's; the port copies them.
  static ClipRecord PolygonOf(int32_t count, const tagPOINT* points, const uint8_t* nodes) {
    ClipRecord record;
    record.kind = kPolygon;
    record.shape.polygon = {count, 0, points};
    record.nodeTypes = nodes;
    return record;
  }
};
static_assert(sizeof(ClipRecord) == 48, "the host's clip record is 48 bytes");

// The data of the clip escape.
struct ClipEscapeData {
  const ClipRecord* record = nullptr;
  int32_t keepPrevious = 1;  // 0: every clip pushed before is popped first
};

}  // namespace pympdf
