#pragma once
// A host image as the device port hands it over: the raster of its pixels
// and, optionally, an alpha raster of the same size (8-bit gray, 0
// transparent and 255 opaque, or one bit, 1 opaque). The host owns both;
// the engine reads them while the port's draw-image entry runs and keeps
// nothing of them afterwards.

#include <cstdint>
#include <memory>
#include <string>

#include "pympdf/HostRaster.h"

namespace pympdf {

struct UDIIMG {
  // The host's type of the image; 0 takes the raster's type. 1, 3, 12, 13
  // colour; 5, 14 grayscale; 6 monochrome; 10 paletted.
  int32_t imageType = 0;
  std::shared_ptr<RIMAGE> raster;
  std::shared_ptr<RIMAGE> alpha;  // none: the image is opaque
  // A placed EPS graphic: the host temporary file that holds its EPS data
  // (pympdf/HostTempFiles.h; 0 for none), which stays the host's, and the
  // EPS file's path. The raster is its screen image.
  uint32_t epsTemporaryFile = 0;
  std::u16string epsPath;
  // An OPI proxy: the raster stands for the high-resolution image at the
  // path, which an OPI server puts in its place.
  bool opi = false;
  std::u16string opiPath;
};

inline int32_t UDIIMGGetImageType(const UDIIMG* image) {
  if (image == nullptr) return 0;
  if (image->imageType != 0 || !image->raster) return image->imageType;
  return image->raster->type;
}

}  // namespace pympdf
