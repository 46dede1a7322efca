#pragma once
// The fill of a host object: none, a uniform colour, a fountain (gradient)
// or a pattern.

#include <cstdint>

#include "pympdf/ColorSpec.h"
#include "pympdf/HostTypes.h"

namespace pympdf {

// One colour stop of a fountain.
struct RUV_FOUNTAINCOLOR {
  CLR_COLORSPEC color;
  int32_t position = 0;  // percent along the fountain
  int32_t midpoint = 50;  // percent between this stop and the next
};

struct RUV_FOUNTAINFILL {
  static constexpr uint16_t kLinear = 1;
  static constexpr uint16_t kRadial = 2;
  static constexpr uint16_t kConical = 3;
  static constexpr uint16_t kSquare = 4;

  uint16_t type = kLinear;
  int32_t steps = 256;  // 0 or 256: smooth
  int32_t spreadMethod = 0;  // 0 pad
  int32_t blendRateMethod = 0;  // 0 linear
  double acceleration = 0.0;
  bool hsbBlends = false;  // colours blend through hue, saturation and brightness
  CLR_SCREENSPEC screen;
  const RUV_FOUNTAINCOLOR* colors = nullptr;
  int32_t colorCount = 0;

  const CLR_SCREENSPEC& GetScreenSpec() const { return screen; }
  int32_t GetNumColors() const { return colors != nullptr ? colorCount : 0; }
  const CLR_COLORSPEC& GetColor(int32_t index) const { return colors[index].color; }
};

// The raster of a two-colour bitmap pattern: one bit a pixel, rows from
// the top, each row padded to a whole byte, the leftmost pixel of a byte
// in its highest bit. A 0 bit shows the foreground colour, a 1 bit the
// background.
struct HostBitmapHeader {
  int32_t width = 0;  // pixels
  int32_t height = 0;
  int32_t xResolution = 0;  // pixels per inch
  int32_t yResolution = 0;
  uint32_t dataSize = 0;  // bytes at data
  const uint8_t* data = nullptr;
};

// A block of the host's memory manager, locked while the engine reads it.
// The bitmap of a pattern is a HostBitmapHeader in such a block; a handle
// without a block cannot be locked.
struct MEMMAN_HANDLE {
  void* block = nullptr;
  int32_t locks = 0;  // how often it is locked now
};

// The tile of a vector pattern: the host draws the tile object through the
// port when asked, in host units relative to the cell's left and bottom.
// The cell is one period of the pattern; the tile size is what the cell
// is stretched to on the page.
struct RUV_TILE {
  // Draws the tile object through the port; answers non-zero when drawn.
  using DrawTile = int32_t (*)(void* port, void* tileObject);

  void* object = nullptr;
  int32_t width = 0;  // host units
  int32_t height = 0;
  tagRECT cell;  // host units
  DrawTile callback = nullptr;  // null: the host-callback block's tile entry
};

// Bitmap patterns (fill types 7 and 8) and vector patterns (9 to 11).
struct RUV_PATTERNFILL {
  uint16_t flags = 0;  // non-zero: a variant the export does not take
  bool transparent = false;  // a vector pattern with transparent parts
  CLR_SCREENSPEC screen;
  CLR_COLORSPEC colors[2];  // foreground and background of a two-colour pattern
  // Two-colour bitmap patterns: the bitmap and the cell it fills, in host units.
  MEMMAN_HANDLE* bitmap = nullptr;
  int32_t cellWidth = 0;
  int32_t cellHeight = 0;
  // Vector patterns: the tile.
  const RUV_TILE* tile = nullptr;
};

struct RUV_FILL {
  static constexpr uint16_t kNone = 0;
  static constexpr uint16_t kUniform = 1;
  static constexpr uint16_t kFountain = 2;
  static constexpr uint16_t kTwoColorPattern = 7;
  static constexpr uint16_t kFullColorPattern = 8;
  static constexpr uint16_t kVectorPattern = 9;
  static constexpr uint16_t kPostScriptPattern = 10;
  static constexpr uint16_t kTexturePattern = 11;

  uint16_t type = kNone;
  CLR_COLORSPEC color;  // the uniform colour
  CLR_SCREENSPEC screen;  // the uniform colour's screen
  const RUV_FOUNTAINFILL* fountain = nullptr;  // type 2
  const RUV_PATTERNFILL* pattern = nullptr;  // types 7 to 11

  static RUV_FILL Uniform(const CLR_COLORSPEC& color) {
    return {kUniform, color, {}, nullptr, nullptr};
  }
};

}  // namespace pympdf
