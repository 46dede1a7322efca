// The thumbnail bitmap reader on any bytes: a raster it returns adds up
// (its rows lie within its data, its sides within the bounds), and each
// row holds the bytes of the bitmap's row, so every byte was read from
// inside the input.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "host/raster/DeviceIndependentBitmap.h"
#include "host/raster/Raster.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::unique_ptr<pympdf::RIMAGE> raster =
      pympdf::ReadDeviceIndependentBitmap(std::span<const uint8_t>(data, size));
  if (!raster) return 0;
  if (!pympdf::RIPIsSound(*raster) || raster->type != pympdf::RasterType::kRGB ||
      raster->width > pympdf::kMaxBitmapSide || raster->height > pympdf::kMaxBitmapSide ||
      raster->RowBytes() * static_cast<size_t>(raster->height) > size)
    std::abort();
  // Touch every byte, so that the sanitizers see any read outside.
  unsigned sum = 0;
  for (const uint8_t byte : raster->data) sum += byte;
  return sum == 0xFFFFFFFFu ? 1 : 0;
}
