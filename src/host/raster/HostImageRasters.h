#pragma once
// The graphics library's operations on host images: the rasters an image
// holds (only ones that add up: a raster or alpha the check of Raster.h
// refuses is not there), rasters made like an image's, host images made
// over a raster, and the copy of a block of an image's pixels in a colour
// context.

#include <cstdint>
#include <memory>

#include "pympdf/ColorContext.h"
#include "pympdf/HostImage.h"

namespace pympdf {

// The image's raster, or null; alpha (may be null) receives its alpha
// raster when it has one of the raster's size.
const RIMAGE* UDIIMGGetBaseImageWithMask(const UDIIMG* image, const RIMAGE** alpha);
inline const RIMAGE* UDIIMGGetBaseImage(const UDIIMG* image) {
  return UDIIMGGetBaseImageWithMask(image, nullptr);
}

// A zero-filled raster of the image raster's type, depth, palette and
// resolutions in another size; none without a raster.
std::unique_ptr<RIMAGE> UDIIMGCreateCompatibleRIMAGE_ex(const UDIIMG* image, int32_t width,
                                                        int32_t height);
// A host image holding a copy of the raster, and one over the raster itself.
std::unique_ptr<UDIIMG> UDIIMGCreateFromRIMAGE(const RIMAGE& raster);
std::unique_ptr<UDIIMG> UDIIMGCreateHeaderFromRIMAGE(std::shared_ptr<RIMAGE> raster);

// Copies width × height pixels of source, from (sx, sy), into destination
// at (dx, dy), converted into the destination's type in the context (see
// RIPConvertImageToImage). False without an image or when the copy fails.
bool UDIIMGGetRect(const UDIIMG* image, RIMAGE& destination, int32_t dx, int32_t dy,
                   int32_t width, int32_t height, const RIMAGE& source, int32_t sx, int32_t sy,
                   const ColorSystem::ColorContext& context);

}  // namespace pympdf
