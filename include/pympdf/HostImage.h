#pragma once
// A host image as the device port hands it over: the raster of its pixels
// and, optionally, an alpha raster of the same size (8-bit gray, 0
// transparent and 255 opaque, or one bit, 1 opaque). The host owns both;
// the engine reads them while the port's draw-image entry runs and keeps
// nothing of them afterwards.

#include <cstdint>
#include <memory>

#include "pympdf/HostRaster.h"

namespace pympdf {

struct UDIIMG {
  // The host's type of the image; 0 takes the raster's type. 1, 3, 12, 13
  // colour; 5, 14 grayscale; 6 monochrome; 10 paletted.
  int32_t imageType = 0;
  std::shared_ptr<RIMAGE> raster;
  std::shared_ptr<RIMAGE> alpha;  // none: the image is opaque
};

inline int32_t UDIIMGGetImageType(const UDIIMG* image) {
  if (image == nullptr) return 0;
  if (image->imageType != 0 || !image->raster) return image->imageType;
  return image->raster->type;
}

}  // namespace pympdf
