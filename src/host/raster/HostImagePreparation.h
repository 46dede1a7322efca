#pragma once
// The graphics and raster libraries' operations on a host image's colour
// records, and the new images the export makes from one before it writes
// it: an exactly paletted copy of an image of few colours, a crop to a
// block of pixels, a DeviceN image composed into a process model. A new
// image takes over the source's merge mode, opacity, overprint, flags and
// tint list; its rasters are its own.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "pympdf/ColorContext.h"
#include "pympdf/HostImage.h"

namespace pympdf {

// The image's records; null or 0 for an image without them.
bool UDIIMGIsDeviceN(const UDIIMG* image);
const WClrColorSpaceDeviceN* UDIIMGGetDeviceNColorSpace(const UDIIMG* image);
bool UDIIMGIsDuotone(const UDIIMG* image);
const DUOTONEIUI* UDIIMGGetDuotoneInfo(const UDIIMG* image);
// Null for no tints at all.
const TNTTINTLIST* UDIIMGGetTintList(const UDIIMG* image);
int32_t UDIIMGGetMaskROP(const UDIIMG* image);
int32_t UDIIMGGetOverprint(const UDIIMG* image);

// What a new image made from another takes over from it.
void UDIIMGCopyAttributes(UDIIMG& to, const UDIIMG& from);

// The colours of an RGB or CMYK raster as a palette of that model (RGB
// entries red, green, blue), in order of first appearance; false for any
// other type, or for more than maxColors colours.
bool RIPCreateExactPalette(const RIMAGE& raster, RasterPalette& palette, size_t maxColors);
// The raster as 8-bit indices into the palette; none when some pixel's
// colour is not in it.
std::unique_ptr<RIMAGE> RIPCreateExactPalettedImage(const RIMAGE& raster,
                                                    std::shared_ptr<const RasterPalette> palette);

// The block of width × height pixels from (x, y) (y from the bottom row)
// of the image's raster, alpha and DeviceN planes; none for a block that
// is empty or not inside the raster.
std::unique_ptr<UDIIMG> UDIIMGCropToRect(const UDIIMG* image, int32_t x, int32_t y, int32_t width,
                                         int32_t height, const ColorSystem::ColorContext& context);

// A DeviceN image's inks printed over each other, as an RGB (process type
// 1) or CMYK (2) image with the source's alpha; none for another process
// type, an image that is no DeviceN image or one without a plate set that
// matches its planes.
std::unique_ptr<UDIIMG> UDIIMGConvertDeviceNBaseType(const UDIIMG* image, uint16_t processType,
                                                     const ColorSystem::ColorContext& context);

}  // namespace pympdf
