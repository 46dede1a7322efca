/*
 * Derives new images from a host image and reads its colour records. Palette making takes two
 * passes: one collects the distinct colours and gives up when there are too many, the other looks
 * up each pixel's index in the finished palette. Cropping copies the whole image record and then
 * replaces its rasters, while DeviceN composition starts from an empty record and takes over only
 * the shared attributes and the alpha. Failures come back as null or false, so no half-made image
 * reaches the caller.
 */
#include "host/raster/HostImagePreparation.h"

#include <array>
#include <cstring>
#include <map>
#include <unordered_map>
#include <vector>

#include "host/color/WClrConvert.h"
#include "host/raster/HostImageRasters.h"
#include "host/raster/Raster.h"
#include "pympdf/DeviceNColor.h"

namespace pympdf {

namespace {

// The planes of a DeviceN image, first plate first.
std::vector<const RIMAGE*> DeviceNPlanes(const UDIIMG& image) {
  std::vector<const RIMAGE*> planes;
  const RIMAGE* first = UDIIMGGetBaseImage(&image);
  if (first == nullptr) return planes;
  planes.push_back(first);
  // One missing, unsound or differently sized plane empties the whole list, because a plane left
  // out would shift the later ones onto the wrong plates.
  for (const std::shared_ptr<RIMAGE>& plane : image.deviceNPlanes) {
    if (!plane || !RIPIsSound(*plane) || plane->type != RasterType::kGray ||
        plane->width != first->width || plane->height != first->height)
      return {};
    planes.push_back(plane.get());
  }
  return planes;
}

// The crop gets the source's type, palette and depth, so the pixels keep their format. A failed
// copy discards the new raster.
std::shared_ptr<RIMAGE> CropOf(const RIMAGE& source, int32_t x, int32_t y, int32_t width,
                               int32_t height, const ColorSystem::ColorContext& context) {
  std::shared_ptr<RIMAGE> crop =
      RIPCreateImageEx(source.type, width, height, source.hres, source.vres, source.palette,
                       static_cast<int32_t>(source.BitsPerPixel()));
  if (!crop || !RIPConvertImageToImage(*crop, 0, 0, source, x, y, width, height, context))
    return nullptr;
  return crop;
}

}  // namespace

bool UDIIMGIsDeviceN(const UDIIMG* image) { return image != nullptr && image->deviceN; }

const WClrColorSpaceDeviceN* UDIIMGGetDeviceNColorSpace(const UDIIMG* image) {
  return image != nullptr ? image->plates.get() : nullptr;
}

bool UDIIMGIsDuotone(const UDIIMG* image) { return image != nullptr && image->duotone; }

const DUOTONEIUI* UDIIMGGetDuotoneInfo(const UDIIMG* image) {
  return image != nullptr ? image->duotone.get() : nullptr;
}

// A list without entries is reported as null, so callers need only one test.
const TNTTINTLIST* UDIIMGGetTintList(const UDIIMG* image) {
  return image != nullptr && image->tintList && !image->tintList->tints.empty()
             ? image->tintList.get()
             : nullptr;
}

int32_t UDIIMGGetMaskROP(const UDIIMG* image) { return image != nullptr ? image->mergeMode : 0; }

int32_t UDIIMGGetOverprint(const UDIIMG* image) { return image != nullptr ? image->overprint : 0; }

// Leaves rasters, alpha, plates and the DeviceN and duotone records alone; a caller that wants
// them must set them itself.
void UDIIMGCopyAttributes(UDIIMG& to, const UDIIMG& from) {
  to.flags = from.flags;
  to.mergeMode = from.mergeMode;
  to.opacity = from.opacity;
  to.overprint = from.overprint;
  to.tintList = from.tintList;
}

bool RIPCreateExactPalette(const RIMAGE& raster, RasterPalette& palette, size_t maxColors) {
  if (!RIPIsSound(raster)) return false;
  size_t bytes = 0;
  if (raster.type == RasterType::kRGB) {
    palette.type = RasterPalette::kRGB;
    bytes = 3;
  } else if (raster.type == RasterType::kCMYK) {
    palette.type = RasterPalette::kCMYK;
    bytes = 4;
  } else {
    return false;
  }
  // Emptied before the scan, so a palette object can be reused. When the scan fails, it is left
  // with the colours found so far.
  palette.entries.clear();
  std::unordered_map<uint32_t, uint32_t> seen;
  for (int32_t y = 0; y < raster.height; ++y) {
    const uint8_t* row = RIPGetImageDataPtr(raster, y);
    for (int32_t x = 0; x < raster.width; ++x) {
      const uint8_t* pixel = row + static_cast<size_t>(x) * bytes;
      uint32_t key = 0;
      // Packs the pixel's bytes into one number, first byte highest: blue 1, green 2, red 3 become
      // 0x010203.
      for (size_t i = 0; i < bytes; ++i) key = key << 8 | pixel[i];
      if (seen.contains(key)) continue;
      // Tested only for a colour not seen before. With maxColors at 256, an image of exactly 256
      // colours passes and the 257th colour ends the scan.
      if (seen.size() == maxColors) return false;
      seen.emplace(key, static_cast<uint32_t>(seen.size()));
      if (bytes == 3) {
        // RGB rasters hold blue, green, red.
        palette.entries.insert(palette.entries.end(), {pixel[2], pixel[1], pixel[0]});
      } else {
        palette.entries.insert(palette.entries.end(), pixel, pixel + 4);
      }
    }
  }
  return !palette.entries.empty();
}

// Expects an RGB or CMYK raster and a palette of the same model. The palette is first turned into
// a map from packed colour to index, so that each pixel costs one lookup instead of a search
// through the entries.
std::unique_ptr<RIMAGE> RIPCreateExactPalettedImage(const RIMAGE& raster,
                                                    std::shared_ptr<const RasterPalette> palette) {
  if (!palette || !RIPIsSound(raster)) return nullptr;
  const size_t bytes = raster.type == RasterType::kRGB ? 3 : 4;
  std::unordered_map<uint32_t, uint8_t> index;
  const size_t entryBytes = palette->EntryBytes();
  // An index must fit in one byte, so entries from 256 on are not used.
  for (size_t i = 0; i < palette->Size() && i < 256; ++i) {
    const uint8_t* entry = palette->entries.data() + i * entryBytes;
    uint32_t key = 0;
    // Entries are red, green, blue but pixels are blue, green, red, so the entry is packed
    // backwards to match the pixel key. Pure red is the entry 255, 0, 0 and the pixel 0, 0, 255,
    // and both give 0x0000FF.
    if (bytes == 3) key = uint32_t{entry[2]} << 16 | uint32_t{entry[1]} << 8 | entry[0];
    else key = uint32_t{entry[0]} << 24 | uint32_t{entry[1]} << 16 | uint32_t{entry[2]} << 8 | entry[3];
    // emplace keeps an existing key, so a colour listed twice maps to its first index.
    index.emplace(key, static_cast<uint8_t>(i));
  }
  std::unique_ptr<RIMAGE> paletted = RIPCreateImageEx(RasterType::kPaletted, raster.width,
                                                      raster.height, raster.hres, raster.vres,
                                                      palette, 8);
  if (!paletted) return nullptr;
  for (int32_t y = 0; y < raster.height; ++y) {
    const uint8_t* row = RIPGetImageDataPtr(raster, y);
    uint8_t* out = RIPGetImageDataPtr(*paletted, y);
    for (int32_t x = 0; x < raster.width; ++x) {
      const uint8_t* pixel = row + static_cast<size_t>(x) * bytes;
      uint32_t key = 0;
      for (size_t i = 0; i < bytes; ++i) key = key << 8 | pixel[i];
      const auto found = index.find(key);
      // The match must be exact: a single colour outside the palette gives up the whole image
      // rather than taking a near one.
      if (found == index.end()) return nullptr;
      out[x] = found->second;
    }
  }
  return paletted;
}

std::unique_ptr<UDIIMG> UDIIMGCropToRect(const UDIIMG* image, int32_t x, int32_t y, int32_t width,
                                         int32_t height, const ColorSystem::ColorContext& context) {
  const RIMAGE* alpha = nullptr;
  const RIMAGE* raster = UDIIMGGetBaseImageWithMask(image, &alpha);
  if (raster == nullptr || width <= 0 || height <= 0) return nullptr;
  std::shared_ptr<RIMAGE> crop = CropOf(*raster, x, y, width, height, context);
  if (!crop) return nullptr;
  // The copy brings along all the records, and also pointers to the source's full-size rasters,
  // which the lines below have to replace.
  auto cropped = std::make_unique<UDIIMG>(*image);
  cropped->raster = std::move(crop);
  // Cleared first, because an alpha that UDIIMGGetBaseImageWithMask turned down for its size or
  // soundness would otherwise stay attached to the crop.
  cropped->alpha = nullptr;
  if (alpha != nullptr && !(cropped->alpha = CropOf(*alpha, x, y, width, height, context)))
    return nullptr;
  // Assigning to a plane changes the pointer in the copy, not the source's raster. One plane that
  // is missing or cannot be cropped fails the whole crop, so the planes stay the same size as the
  // raster.
  for (std::shared_ptr<RIMAGE>& plane : cropped->deviceNPlanes) {
    if (!plane || !(plane = CropOf(*plane, x, y, width, height, context))) return nullptr;
  }
  return cropped;
}

std::unique_ptr<UDIIMG> UDIIMGConvertDeviceNBaseType(const UDIIMG* image, uint16_t processType,
                                                     const ColorSystem::ColorContext& context) {
  const WClrColorSpaceDeviceN* plates = UDIIMGGetDeviceNColorSpace(image);
  if (!UDIIMGIsDeviceN(image) || plates == nullptr) return nullptr;
  const std::vector<const RIMAGE*> planes = DeviceNPlanes(*image);
  // Each plate needs its own plane, since the values gathered below are matched to the plates by
  // position.
  if (planes.empty() || planes.size() != plates->GetPlateCount()) return nullptr;
  int32_t type = 0;
  uint16_t target = 0;
  size_t bytes = 0;
  if (processType == WClrColorSpaceDeviceN::kRGBProcess) {
    type = RasterType::kRGB, target = CLR_COLORSPEC::kRGB, bytes = 3;
  } else if (processType == WClrColorSpaceDeviceN::kCMYKProcess) {
    type = RasterType::kCMYK, target = CLR_COLORSPEC::kCMYK255, bytes = 4;
  } else {
    return nullptr;
  }
  const RIMAGE& first = *planes[0];
  std::shared_ptr<RIMAGE> composed =
      RIPCreateImageEx(type, first.width, first.height, first.hres, first.vres);
  if (!composed) return nullptr;
  // Images hold few distinct ink combinations: each is converted once.
  std::map<std::vector<uint16_t>, std::array<uint8_t, 4>> converted;
  // One buffer reused for every pixel. It holds one value per plate, in plate order, and serves as
  // the key of the map.
  std::vector<uint16_t> values(planes.size());
  for (int32_t y = 0; y < first.height; ++y) {
    uint8_t* out = RIPGetImageDataPtr(*composed, y);
    for (int32_t x = 0; x < first.width; ++x) {
      for (size_t p = 0; p < planes.size(); ++p) values[p] = RIPGetImageDataPtr(*planes[p], y)[x];
      auto found = converted.find(values);
      // Only a new combination goes through the colour conversion. An image of a million pixels
      // with 50 ink combinations converts 50 times.
      if (found == converted.end()) {
        const CLR_COLORSPEC ink = CLR_COLORSPEC::MakeDeviceN(
            std::make_shared<const WClrColorDeviceN>(*plates, values, 255));
        CLR_COLORSPEC process;
        WClrConvert::ConvertColorSpec(process, target, ink, context);
        std::array<uint8_t, 4> pixel{};
        // RGB components are stored as blue, green, red, the order of RGB rasters. The fourth byte
        // is filler that the copy below leaves out.
        if (bytes == 3) pixel = {process.components[2], process.components[1], process.components[0], 0};
        else std::memcpy(pixel.data(), process.components, 4);
        found = converted.emplace(values, pixel).first;
      }
      std::memcpy(out + static_cast<size_t>(x) * bytes, found->second.data(), bytes);
    }
  }
  // Starts from a new record instead of a copy, so the source's plates and planes do not follow
  // the composed raster.
  auto result = std::make_unique<UDIIMG>();
  UDIIMGCopyAttributes(*result, *image);
  result->raster = std::move(composed);
  // The alpha is shared with the source, not copied, so a change to its pixels would show in both
  // images.
  result->alpha = image->alpha;
  return result;
}

}  // namespace pympdf
