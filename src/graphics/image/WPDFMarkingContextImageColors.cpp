// A host image's colours made ready for its image XObject: an image of at
// most 256 colours becomes paletted, so it is written as one byte a pixel;
// a duotone becomes an Indexed image over the DeviceN space of its inks
// (or a process image where inks are not kept); a paletted image gets its
// palette, tinted, as the table of its Indexed space. And the cropping of
// an image to what is visible of it.

#include <memory>
#include <vector>

#include "graphics/WPDFMarkingContext.h"
#include "graphics/color/ExportColorContext.h"
#include "graphics/color/WPDFColorSpaceIndexedDeviceNResource.h"
#include "graphics/color/WPDFColorSpaceIndexedResource.h"
#include "graphics/color/WPDFDefaultColorSpaces.h"
#include "graphics/color/WPDFSpotColorSpaces.h"
#include "graphics/image/WPDFDuotonePlateMap.h"
#include "graphics/image/WPDFImage.h"
#include "graphics/image/WPDFImageDrawing.h"
#include "graphics/image/WPDFImagePlacement.h"
#include "graphics/image/WPDFIndexedPalette.h"
#include "host/raster/HostImagePreparation.h"
#include "host/raster/HostImageRasters.h"
#include "host/raster/Raster.h"
#include "pympdf/IPDFSettings.h"
#include "settings/PDFVersion.h"

namespace pympdf {

namespace {

// The palette's colours as host colours.
std::vector<CLR_COLORSPEC> PaletteColors(const RasterPalette& palette) {
  // Keeps the order of the entries, so an index in the raster still picks its own colour from the
  // result.
  std::vector<CLR_COLORSPEC> colors;
  const size_t bytes = palette.EntryBytes();
  for (size_t i = 0; i < palette.Size(); ++i) {
    // Entries are packed end to end, EntryBytes bytes apiece: with three bytes an entry, entry 5
    // starts at byte 15.
    const uint8_t* e = palette.entries.data() + i * bytes;
    switch (palette.type) {
      case RasterPalette::kGray:
        colors.push_back(CLR_COLORSPEC::MakeGRAY(e[0]));
        break;
      case RasterPalette::kCMYK:
        colors.push_back(CLR_COLORSPEC::MakeCMYK255(e[0], e[1], e[2], e[3]));
        break;
      // RGB palettes are handled here together with every type not named above; an entry must have
      // at least three bytes.
      default:
        colors.push_back(CLR_COLORSPEC::MakeRGB(e[0], e[1], e[2]));
        break;
    }
  }
  return colors;
}

// A paletted raster with one byte an index, as an Indexed image's
// samples are written.
std::shared_ptr<RIMAGE> ByteIndices(const RIMAGE& raster,
                                    std::shared_ptr<const RasterPalette> palette) {
  // Indices keep their values, so the palette passed in must list its colours in the same order as
  // the raster's own.
  std::shared_ptr<RIMAGE> bytes = RIPCreateImageEx(RasterType::kPaletted, raster.width, raster.height,
                                                   raster.hres, raster.vres, std::move(palette), 8);
  if (!bytes) return nullptr;
  const auto bits = static_cast<int32_t>(raster.BitsPerPixel());
  for (int32_t y = 0; y < raster.height; ++y) {
    const uint8_t* in = RIPGetImageDataPtr(raster, y);
    uint8_t* out = RIPGetImageDataPtr(*bytes, y);
    for (int32_t x = 0; x < raster.width; ++x) {
      // Pixels are packed from the high bit down. With 4 bits, x = 3 gives bit 12: byte 1 and
      // shift 8 - 4 - 4 = 0, the low half; x = 2 gives bit 8 and shift 4, the high half. An index
      // is read from a single byte, so the depth must divide 8. The product is taken in 64 bits so
      // that a wide row cannot overflow it.
      const int64_t bit = int64_t{x} * bits;
      const int shift = 8 - bits - static_cast<int>(bit % 8);
      out[x] = static_cast<uint8_t>((in[bit / 8] >> shift) & ((1u << bits) - 1));
    }
  }
  return bytes;
}

// Takes the first three components of each colour as they stand, with no conversion, so the
// colours passed in must be RGB already.
RasterPalette RGBPalette(const std::vector<CLR_COLORSPEC>& colors) {
  RasterPalette palette;
  palette.type = RasterPalette::kRGB;
  for (const CLR_COLORSPEC& c : colors)
    palette.entries.insert(palette.entries.end(), {c.components[0], c.components[1], c.components[2]});
  return palette;
}

}  // namespace

// Changes drawing and placement together, and only once the crop has succeeded; with every other
// result both stay as they were. kUnchanged also covers the setting being off, and kNothingVisible
// is kept apart from kFailed so that the caller can tell an image with no pixel left from an
// error.
WPDFMarkingContext::CropResult WPDFMarkingContext::CropImageToVisible(ImageDrawing& drawing,
                                                                      tagRECT& placement,
                                                                      const tagRECT& visible) {
  if (!Document()->Settings().GetCropImagesToVisible() || placement == visible)
    return CropResult::kUnchanged;
  const RIMAGE* raster = UDIIMGGetBaseImage(drawing.current);
  if (raster == nullptr) return CropResult::kFailed;
  const std::optional<WPDFImagePlacement::PixelCrop> pixels =
      WPDFImagePlacement::VisiblePixels(raster->width, raster->height, placement, visible);
  if (!pixels) return CropResult::kNothingVisible;
  std::unique_ptr<UDIIMG> cropped =
      UDIIMGCropToRect(drawing.current, pixels->x, pixels->y, pixels->width, pixels->height,
                       GetColorContext(*document_));
  if (!cropped) return CropResult::kFailed;
  drawing.Replace(std::move(cropped));
  // The rectangle that came with the pixel range, not the one asked for, so that the remaining
  // pixels are drawn over the extent computed for them.
  placement = pixels->visible;
  return CropResult::kCropped;
}

// True means that the drawing can be used, changed or not. False comes only when a palette was
// found but the paletted image or its header could not be made.
bool WPDFMarkingContext::ConvertToExactPalette(ImageDrawing& drawing, int32_t kind) {
  const UDIIMG* image = drawing.current;
  const RIMAGE* alpha = nullptr;
  const RIMAGE* raster = UDIIMGGetBaseImageWithMask(image, &alpha);
  // Stencils, grays and what already has its palette stay as they are.
  if (kind < 3 || raster == nullptr || UDIIMGIsDeviceN(image) ||
      Document()->Settings().GetObjectColors() == 2 || raster->type == RasterType::kGray ||
      raster->type == RasterType::kGrayToo || raster->type == RasterType::kMonochrome ||
      raster->type == RasterType::kPaletted)
    return true;
  auto palette = std::make_shared<RasterPalette>();
  // 256 entries are what an index of one byte can address. Getting no such palette is not an
  // error: the image goes on with its own colours.
  if (!RIPCreateExactPalette(*raster, *palette, 256)) return true;
  std::unique_ptr<RIMAGE> paletted = RIPCreateExactPalettedImage(*raster, palette);
  if (!paletted) return false;
  std::unique_ptr<UDIIMG> replacement = UDIIMGCreateHeaderFromRIMAGE(std::move(paletted));
  if (!replacement) return false;
  UDIIMGCopyAttributes(*replacement, *image);
  // alpha is a borrowed pointer, so the replacement gets a copy of its own, taken before Replace
  // changes the drawing's image.
  if (alpha != nullptr) replacement->alpha = std::make_shared<RIMAGE>(*alpha);
  drawing.Replace(std::move(replacement));
  return true;
}

bool WPDFMarkingContext::SetUpDuotoneColorSpace(ImageDrawing& drawing) {
  const UDIIMG* image = drawing.current;
  if (!UDIIMGIsDuotone(image)) return true;
  const IPDFSettings& settings = Document()->Settings();
  // Either condition rules out an ink space, so the duotone is converted to process colours and
  // drawing.colorSpace is left unset on this path.
  if (GetCompatibilityLevel(settings.GetPDFVersion()) < 1 || settings.GetConvertSpotColorTo() != 0) {
    std::unique_ptr<UDIIMG> process = ConvertDuotoneToProcess(image);
    if (!process) return false;
    drawing.Replace(std::move(process));
    return true;
  }
  WPDFDuotonePlateMap map(GetColorContext(*document_));
  // Build has to come first: the plates passed to the colour space and the table filled below both
  // come from the map.
  if (!map.Build(*UDIIMGGetDuotoneInfo(image))) return false;
  // The cast relies on kIndexed being the kind asked for; another kind of indexing would need
  // another type here.
  auto* resource = static_cast<WPDFColorSpaceIndexedDeviceNResource*>(
      WPDFSpotColorSpaces::AddDeviceNColorSpace(*resources_, *document_, map.Plates(),
                                                WPDFSpotColorSpaces::Indexing::kIndexed));
  if (resource == nullptr) return false;
  map.FillLookupTable(*resource->Indexed());
  drawing.colorSpace = resource;
  return true;
}

std::unique_ptr<UDIIMG> WPDFMarkingContext::ConvertDuotoneToProcess(const UDIIMG* image) {
  const RIMAGE* source = UDIIMGGetBaseImage(image);
  if (source == nullptr) return nullptr;
  int32_t type = RasterType::kRGB;
  // The result is RGB unless the setting says otherwise: 1 gives CMYK and 2 gives gray, whatever
  // the source is.
  switch (Document()->Settings().GetObjectColors()) {
    case 1:
      type = RasterType::kCMYK;
      break;
    case 2:
      type = RasterType::kGray;
      break;
    case 3:
      // Setting 3 follows the source: CMYK stays CMYK, gray and one-bit sources become gray, and
      // the rest, paletted ones included, become RGB.
      if (source->type == RasterType::kCMYK) type = RasterType::kCMYK;
      else if (source->type == RasterType::kGray || source->type == RasterType::kMonochrome)
        type = RasterType::kGray;
      break;
    default:
      break;
  }
  std::unique_ptr<RIMAGE> target =
      RIPCreateImageEx(type, source->width, source->height, source->hres, source->vres);
  if (!target || !RIPConvertImageToImage(*target, 0, 0, *source, 0, 0, source->width,
                                         source->height, GetColorContext(*document_)))
    return nullptr;
  std::unique_ptr<UDIIMG> process = UDIIMGCreateHeaderFromRIMAGE(std::move(target));
  if (process) UDIIMGCopyAttributes(*process, *image);
  return process;
}

bool WPDFMarkingContext::SetUpIndexedColorSpace(ImageDrawing& drawing) {
  const UDIIMG* image = drawing.current;
  const RIMAGE* alpha = nullptr;
  const RIMAGE* raster = UDIIMGGetBaseImageWithMask(image, &alpha);
  if (raster == nullptr || raster->type != RasterType::kPaletted || UDIIMGIsDuotone(image) ||
      !raster->palette)
    return true;
  const ColorSystem::ColorContext& context = GetColorContext(*document_);
  // Copied out before the image may be replaced, because the table is filled from these values at
  // the very end.
  std::vector<CLR_COLORSPEC> colors = PaletteColors(*raster->palette);
  bool cmyk = raster->palette->type == RasterPalette::kCMYK;
  bool ok = true;
  const TNTTINTLIST* tints = UDIIMGGetTintList(image);
  // An untinted image of 8 bits is used as it is. An untinted one of 4 bits has its indices
  // widened and keeps its palette; a tinted one gets a new palette as well, even at 8 bits.
  if (tints != nullptr || raster->BitsPerPixel() != 8) {
    // The image's own copy: indices of a byte each, and the tinted
    // colours as its palette.
    std::shared_ptr<const RasterPalette> palette = raster->palette;
    if (tints != nullptr) {
      colors = WPDFIndexedPalette::Tinted(colors, *tints, context);
      // The tinted colours are stored as RGB even where the palette was CMYK, so FillTable must
      // not be told to read them as CMYK.
      cmyk = false;
      palette = std::make_shared<const RasterPalette>(RGBPalette(colors));
    }
    std::shared_ptr<RIMAGE> copy = ByteIndices(*raster, std::move(palette));
    std::unique_ptr<UDIIMG> replacement =
        copy ? UDIIMGCreateHeaderFromRIMAGE(std::move(copy)) : nullptr;
    if (replacement) {
      UDIIMGCopyAttributes(*replacement, *image);
      replacement->tintList = nullptr;  // applied
      replacement->alpha = image->alpha;
      drawing.Replace(std::move(replacement));
    } else {
      // The colour space is still added and set after this, but its table stays unfilled, since
      // the && below stops at ok, and the caller gets false.
      ok = false;
    }
  }
  auto* resource = WPDFColorSpaceIndexedResource::Add(*resources_, *document_);
  if (resource == nullptr) return false;
  drawing.colorSpace = resource;
  return ok && WPDFIndexedPalette::FillTable(*resource->Indexed(), colors, cmyk,
                                             Document()->Settings().GetObjectColors(), context);
}

}  // namespace pympdf
