#pragma once
// A host image as the device port hands it over: the raster of its pixels
// and, optionally, an alpha raster of the same size (8-bit gray, 0
// transparent and 255 opaque, or one bit, 1 opaque). The host owns both;
// the engine reads them while the port's draw-image entry runs and keeps
// nothing of them afterwards. With them come the image's colour records:
// the tints of a paletted image, a duotone's inks (its raster is the gray
// the inks print by), the plates of a DeviceN image, and how it is
// painted (merge mode, opacity, overprint).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "pympdf/DeviceNColor.h"
#include "pympdf/HostDuotone.h"
#include "pympdf/HostRaster.h"
#include "pympdf/HostTintList.h"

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

  // Applied to a paletted image's colours; none or empty: no tints.
  std::shared_ptr<const TNTTINTLIST> tintList;
  // A duotone's inks; none for any other image.
  std::shared_ptr<const DUOTONEIUI> duotone;
  // A DeviceN image: one 8-bit plane a plate, each byte the plate's ink
  // (0 none, 255 full). The raster is the first plate's plane, the
  // further planes follow in plate order; plates says what they are.
  bool deviceN = false;
  std::vector<std::shared_ptr<RIMAGE>> deviceNPlanes;
  std::shared_ptr<const WClrColorSpaceDeviceN> plates;
  // How the image is painted: a host merge mode (0 normal), its opacity
  // in percent, whether it overprints, and the host's flags, which the
  // engine only carries over to the images it makes from this one.
  int32_t mergeMode = 0;
  int32_t opacity = 100;
  int32_t overprint = 0;
  uint32_t flags = 0;
};

inline int32_t UDIIMGGetImageType(const UDIIMG* image) {
  if (image == nullptr) return 0;
  if (image->imageType != 0 || !image->raster) return image->imageType;
  return image->raster->type;
}

}  // namespace pympdf
