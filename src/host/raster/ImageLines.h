#pragma once
// One-row rasters and the copy of a row between rasters: what the image
// writers read a raster through, a row at a time.

#include <cstdint>
#include <memory>

#include "pympdf/ColorContext.h"
#include "pympdf/HostRaster.h"

namespace pympdf {

// A zero-filled one-row raster of width pixels like raster: its type,
// depth, palette and resolutions. None when it cannot be made.
std::unique_ptr<RIMAGE> CreateLineImage(const RIMAGE& raster, int32_t width);

// Row sourceRow of source, from sourceX, into row destinationY of
// destination at destinationX: width pixels, or fewer where either raster
// ends (both rows are cut alike). Converted in the context when the types
// differ. False when nothing of the row lies in both rasters or the copy
// fails.
bool CopyImageLine(RIMAGE& destination, int32_t destinationX, int32_t destinationY, int32_t width,
                   const RIMAGE& source, int32_t sourceX, int32_t sourceRow,
                   const ColorSystem::ColorContext& context);

}  // namespace pympdf
