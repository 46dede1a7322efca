#pragma once
// The reader of the device-independent bitmaps the host draws its page
// thumbnails into: an uncompressed 24-bit bitmap (an information header
// of 40 bytes or more, an optional colour table, rows of blue, green and
// red padded to four bytes) becomes an RGB raster. The bitmap comes from
// outside: every size is checked against the bytes given, the sides are
// bounded, and anything else (other depths, compression, a header or rows
// beyond the data) is refused.

#include <cstdint>
#include <memory>
#include <span>

#include "pympdf/HostRaster.h"

namespace pympdf {

inline constexpr int32_t kMaxBitmapSide = 4096;

// None for a bitmap the reader does not take.
std::unique_ptr<RIMAGE> ReadDeviceIndependentBitmap(std::span<const uint8_t> bitmap);

}  // namespace pympdf
