#pragma once
// The raster library's operations on host rasters: the check that a
// raster the host handed over adds up, the making of rasters, the bytes of
// a row, and the copy of a block of pixels from one raster into another of
// any type, converted in a colour context. Every operation checks the
// rectangles it is given against both rasters; none reads or writes
// outside a raster's data.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "pympdf/ColorContext.h"
#include "pympdf/HostRaster.h"

namespace pympdf {

// The largest raster side and data the engine reads: far beyond any image
// a page holds, and small enough that a row's and a raster's sizes never
// overflow.
inline constexpr int32_t kMaxRasterSide = 1 << 17;
inline constexpr uint64_t kMaxRasterBytes = uint64_t{1} << 31;

// Whether the type, the sizes, the bits per pixel, the palette and the
// length of the data agree, within the bounds above.
bool RIPIsSound(const RIMAGE& raster);
// An alpha raster for the image raster: the same size, 8-bit gray or one bit.
bool RIPIsSoundAlpha(const RIMAGE& alpha, const RIMAGE& raster);

// Bits per pixel of a raster type; 0 for a type without a fixed depth
// (paletted) or none.
int32_t RasterTypeBits(int32_t type);

// A zero-filled raster; a paletted one takes the palette and its depth.
// None for sizes or types the check above refuses.
std::unique_ptr<RIMAGE> RIPCreateImageEx(int32_t type, int32_t width, int32_t height,
                                         int32_t hres, int32_t vres,
                                         std::shared_ptr<const RasterPalette> palette = nullptr,
                                         int32_t bitsPerPixel = 8);
// The bytes of a row (0 at the bottom); null outside the raster.
uint8_t* RIPGetImageDataPtr(RIMAGE& raster, int32_t row);
const uint8_t* RIPGetImageDataPtr(const RIMAGE& raster, int32_t row);

// Copies width × height pixels from (sx, sy) of source to (dx, dy) of
// destination (y counted from the bottom row), converting them into the
// destination's type in the context: equal types and depths are copied
// exactly; a paletted source gives its entries' colours; a monochrome
// destination takes gray from the middle up as white. A paletted or Lab
// destination takes only its own type. False, nothing written, for a
// rectangle outside either raster or a conversion it cannot make.
bool RIPConvertImageToImage(RIMAGE& destination, int32_t dx, int32_t dy, const RIMAGE& source,
                            int32_t sx, int32_t sy, int32_t width, int32_t height,
                            const ColorSystem::ColorContext& context);

}  // namespace pympdf
