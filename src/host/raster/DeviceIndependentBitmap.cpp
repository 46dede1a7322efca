/*
 * Turns the bytes of an uncompressed 24-bit bitmap into an RGB raster. The header is read and
 * checked first, then the position and size of the rows are computed in 64 bits and compared with
 * the data, and only then is a raster created and filled. Rows are copied as they are, since both
 * sides hold blue, green, red.
 */
#include "host/raster/DeviceIndependentBitmap.h"

#include <cmath>
#include <cstring>

#include "host/raster/Raster.h"

namespace pympdf {

namespace {

constexpr size_t kInfoHeaderSize = 40;
constexpr uint32_t kUncompressed = 0;  // BI_RGB
constexpr double kInchesPerMetre = 0.0254;

// Little-endian, put together byte by byte so that neither alignment nor the machine's byte order
// matters. The caller must make sure that four bytes exist at the offset.
uint32_t U32(std::span<const uint8_t> b, size_t at) {
  return uint32_t{b[at]} | uint32_t{b[at + 1]} << 8 | uint32_t{b[at + 2]} << 16 |
         uint32_t{b[at + 3]} << 24;
}
int32_t I32(std::span<const uint8_t> b, size_t at) { return static_cast<int32_t>(U32(b, at)); }
uint16_t U16(std::span<const uint8_t> b, size_t at) {
  return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}

// Pixels per metre to pixels per inch; none for nonsense.
int32_t PerInch(int32_t perMetre) {
  if (perMetre <= 0) return 0;
  // 2835 pixels per metre give 72.009, rounded to 72.
  return static_cast<int32_t>(std::lround(perMetre * kInchesPerMetre));
}

}  // namespace

std::unique_ptr<RIMAGE> ReadDeviceIndependentBitmap(std::span<const uint8_t> bitmap) {
  // Comes before any field is read: all the offsets used below lie within these 40 bytes.
  if (bitmap.size() < kInfoHeaderSize) return nullptr;
  const uint32_t headerSize = U32(bitmap, 0);
  const int32_t width = I32(bitmap, 4);
  const int32_t height = I32(bitmap, 8);
  if (headerSize < kInfoHeaderSize || headerSize > bitmap.size() || U16(bitmap, 12) != 1 ||
      U16(bitmap, 14) != 24 || U32(bitmap, 16) != kUncompressed)
    return nullptr;
  // INT32_MIN has no positive counterpart; every side is bounded first.
  if (width <= 0 || width > kMaxBitmapSide || height == 0 || height < -kMaxBitmapSide ||
      height > kMaxBitmapSide)
    return nullptr;
  // A negative height marks a bitmap whose first row is the top one.
  const bool topDown = height < 0;
  const int32_t rows = topDown ? -height : height;
  // A 24-bit bitmap may carry a colour table it does not use.
  const uint64_t tableBytes = uint64_t{U32(bitmap, 32)} * 4;
  // Rounds a row up to a multiple of four bytes: a width of 5 gives 15 + 3 = 18, masked to 16.
  const uint64_t stride = (uint64_t{static_cast<uint32_t>(width)} * 3 + 3) & ~uint64_t{3};
  const uint64_t start = uint64_t{headerSize} + tableBytes;
  // The first test keeps the subtraction in the second from wrapping around below zero.
  if (start > bitmap.size() || stride * static_cast<uint64_t>(rows) > bitmap.size() - start)
    return nullptr;

  std::unique_ptr<RIMAGE> raster =
      RIPCreateImageEx(RasterType::kRGB, width, rows, PerInch(I32(bitmap, 24)),
                       PerInch(I32(bitmap, 28)));
  if (!raster) return nullptr;
  const size_t rowBytes = raster->RowBytes();
  for (int32_t i = 0; i < rows; ++i) {
    // Rasters, like bottom-up bitmaps, keep the bottom row first.
    const int32_t row = topDown ? rows - 1 - i : i;
    std::memcpy(RIPGetImageDataPtr(*raster, row),
                bitmap.data() + start + stride * static_cast<uint64_t>(i), rowBytes);
  }
  return raster;
}

}  // namespace pympdf
