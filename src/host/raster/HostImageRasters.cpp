/*
 * Gives access to an image's rasters and builds new rasters and images from them.
 * UDIIMGGetBaseImageWithMask is the gate: it passes on only sound rasters, and the other lookup of
 * an image's raster here goes through it.
 */
#include "host/raster/HostImageRasters.h"

#include "host/raster/Raster.h"

namespace pympdf {

const RIMAGE* UDIIMGGetBaseImageWithMask(const UDIIMG* image, const RIMAGE** alpha) {
  // Cleared before any check, so the caller reads null and not an old pointer on the early return
  // too.
  if (alpha != nullptr) *alpha = nullptr;
  if (image == nullptr || !image->raster || !RIPIsSound(*image->raster)) return nullptr;
  const RIMAGE* raster = image->raster.get();
  const RIMAGE* mask = image->alpha.get();
  // An alpha that is unsound or of another size is dropped, and the image then counts as having
  // none; the raster is still returned.
  if (alpha != nullptr && mask != nullptr && RIPIsSound(*mask) && mask->width == raster->width &&
      mask->height == raster->height)
    *alpha = mask;
  return raster;
}

std::unique_ptr<RIMAGE> UDIIMGCreateCompatibleRIMAGE_ex(const UDIIMG* image, int32_t width,
                                                        int32_t height) {
  const RIMAGE* raster = UDIIMGGetBaseImage(image);
  if (raster == nullptr) return nullptr;
  return RIPCreateImageEx(raster->type, width, height, raster->hres, raster->vres, raster->palette,
                          static_cast<int32_t>(raster->BitsPerPixel()));
}

std::unique_ptr<UDIIMG> UDIIMGCreateFromRIMAGE(const RIMAGE& raster) {
  // Works on its own copy of the raster, so the argument need not outlive the image.
  return UDIIMGCreateHeaderFromRIMAGE(std::make_shared<RIMAGE>(raster));
}

std::unique_ptr<UDIIMG> UDIIMGCreateHeaderFromRIMAGE(std::shared_ptr<RIMAGE> raster) {
  if (!raster) return nullptr;
  auto image = std::make_unique<UDIIMG>();
  // Takes a share in the raster: whoever else holds it sees the same pixels.
  image->raster = std::move(raster);
  return image;
}

bool UDIIMGGetRect(const UDIIMG* image, RIMAGE& destination, int32_t dx, int32_t dy,
                   int32_t width, int32_t height, const RIMAGE& source, int32_t sx, int32_t sy,
                   const ColorSystem::ColorContext& context) {
  // The image is only tested for null; the pixels come from source, which need not belong to it.
  return image != nullptr &&
         RIPConvertImageToImage(destination, dx, dy, source, sx, sy, width, height, context);
}

}  // namespace pympdf
