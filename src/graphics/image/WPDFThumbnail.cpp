/*
 * Turns a device-independent bitmap into thumbnail samples, gray only when the export's colour
 * mode is gray; CMYK and native output both give RGB.
 */
#include "graphics/image/WPDFThumbnail.h"

#include "host/raster/DeviceIndependentBitmap.h"
#include "pympdf/IPDFSettings.h"

namespace pympdf {

bool WPDFThumbnail::SetFromDIB(std::span<const uint8_t> bitmap) {
  colorMode = Context()->Settings().GetObjectColors() == kModeGray ? kModeGray : kModeRGB;
  if (bitmap.empty()) return false;
  UDIIMG image;
  image.raster = ReadDeviceIndependentBitmap(bitmap);
  if (!image.raster) return false;
  return SetColorImage(&image);
}

}  // namespace pympdf
