/*
 * Makes one-row rasters and copies single rows between rasters. RIPConvertImageToImage refuses a
 * rectangle that sticks out of either raster, so CopyImageLine clips the row first.
 */
#include "host/raster/ImageLines.h"

#include <algorithm>

#include "host/raster/Raster.h"

namespace pympdf {

std::unique_ptr<RIMAGE> CreateLineImage(const RIMAGE& raster, int32_t width) {
  return RIPCreateImageEx(raster.type, width, 1, raster.hres, raster.vres, raster.palette,
                          static_cast<int32_t>(raster.BitsPerPixel()));
}

bool CopyImageLine(RIMAGE& destination, int32_t destinationX, int32_t destinationY, int32_t width,
                   const RIMAGE& source, int32_t sourceX, int32_t sourceRow,
                   const ColorSystem::ColorContext& context) {
  // A row number outside its raster is refused, not clipped.
  if (width <= 0 || sourceRow < 0 || sourceRow >= source.height || destinationY < 0 ||
      destinationY >= destination.height)
    return false;
  // Both rows lose what either raster lacks, so that they keep one length.
  int64_t sx = sourceX, dx = destinationX, w = width;
  // The larger overhang is cut from both sides: sourceX -2, destinationX 1 and width 10 give
  // cutLeft 2, then sx 0, dx 3, w 8. The 64-bit values keep the negation from overflowing.
  const int64_t cutLeft = std::max<int64_t>({0, -sx, -dx});
  sx += cutLeft, dx += cutLeft, w -= cutLeft;
  w = std::min({w, int64_t{source.width} - sx, int64_t{destination.width} - dx});
  if (w <= 0) return false;
  return RIPConvertImageToImage(destination, static_cast<int32_t>(dx), destinationY, source,
                                static_cast<int32_t>(sx), sourceRow, static_cast<int32_t>(w), 1,
                                context);
}

}  // namespace pympdf
