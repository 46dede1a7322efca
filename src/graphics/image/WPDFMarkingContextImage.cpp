// The draw-image operation of a content stream: a host image with its
// lens, soft mask, DeviceN planes, frame clip and crop, colour
// preparation, merge mode and stencil colours, written as an image XObject
// of this stream's collection. Every "q" it writes is closed by the same
// call on every path, and every image it makes on the way is its own and
// goes with the call.

#include <array>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "graphics/WPDFForm.h"
#include "graphics/WPDFFormResource.h"
#include "graphics/WPDFGroup.h"
#include "graphics/WPDFMarkingContext.h"
#include "graphics/color/ExportColorContext.h"
#include "graphics/color/WPDFColorSpaceIndexedResource.h"
#include "graphics/color/WPDFDefaultColorSpaces.h"
#include "graphics/color/WPDFSpotColorSpaces.h"
#include "graphics/image/WPDFImage.h"
#include "graphics/image/WPDFImageDrawing.h"
#include "graphics/image/WPDFImagePlacement.h"
#include "graphics/image/WPDFImageResource.h"
#include "host/port/ZuvMath.h"
#include "host/port/ZuvMatrix.h"
#include "host/raster/HostImagePreparation.h"
#include "host/raster/HostImageRasters.h"
#include "pdf/document/WPDFResources.h"
#include "pdf/syntax/PrintfFormat.h"
#include "pympdf/IPDFSettings.h"
#include "pympdf/Polycurve.h"

namespace pympdf {

namespace {

// The default colour space that the image's /ColorSpace names.
DefaultColorSpace DefaultSpaceOf(const WPDFBaseImage& image) {
  switch (image.ColorKind()) {
    case WPDFBaseImage::kKindCMYK:
      return DefaultColorSpace::kCMYK;
    case WPDFBaseImage::kKindRGB:
      return DefaultColorSpace::kRGB;
    default:
      return DefaultColorSpace::kGray;
  }
}

}  // namespace

int32_t WPDFMarkingContext::DrawImage(const DISPATTRIB* attributes, const UDIIMG* image,
                                      int32_t kind, const tagRECT* placement, const MATRIX* matrix,
                                      const tagRECT* frame, void* hostPointer, int64_t hostValue) {
  // Nothing drawable, or a stencil with no colour to paint: nothing is
  // written at all.
  if (image == nullptr || kind < 0 || kind > 6 || resources_ == nullptr) return kFailed;
  const bool maskKind = kind < 3;
  if (maskKind && (attributes == nullptr || !attributes->SimpleOutline())) return kFailed;
  if (UDIIMGGetBaseImage(image) == nullptr) return kFailed;
  const MATRIX transform = matrix != nullptr ? *matrix : MATRIX{};
  if (!ZuvMath::IsFinite(transform)) return kFailed;
  const IPDFSettings& settings = Document()->Settings();

  tagRECT placed = placement != nullptr ? *placement : tagRECT{};
  const tagRECT* framed = frame != nullptr ? frame : placement;
  const tagRECT frameRect = framed != nullptr ? *framed : tagRECT{};
  const MATRIX aboutFrame = WPDFImagePlacement::AboutFrame(transform, frameRect);
  tagRECT visible = frameRect;
  if (settings.GetCropImagesToVisible() && framed != nullptr && !IsVisible(visible, &aboutFrame))
    return kDone;

  bool ok = true;
  if (settings.GetPreserveDocument()) ok &= ApplyOverprint(nullptr, nullptr, image);

  ImageDrawing drawing(*this);
  drawing.current = image;

  // The lens: its state over the image, or a group holding it.
  const RUV_LENS* lens = attributes != nullptr ? attributes->SimpleLens() : nullptr;
  if (lens != nullptr && lens->type == RUV_LENS::kTransparency && TransparencyAvailable() &&
      placement != nullptr) {
    const std::array<tagPOINT, 5> shape = WPDFImagePlacement::Outline(placed, aboutFrame);
    const tagRECT bounds = ZuvMath::GetPointsBBox(shape);
    WPDFShapeRecord record;
    record.kind = WPDFShapeRecord::kPolycurve;
    record.lens = lens;
    record.bounds = &bounds;
    record.points = shape;
    record.nodes = WPDFImagePlacement::kOutlineNodes;
    ok &= drawing.Save();
    ok &= ApplyLensSoftMask(record);
    if (lens->fill != nullptr && lens->fill->type != RUV_FILL::kUniform) {
      const tagRECT lensBounds = lens->hasRect != 0 ? lens->rect : bounds;
      // The group lies where the lens does in this stream's coordinates;
      // what is drawn into it is measured from the lens's corner.
      const tagRECT groupBox{lensBounds.left - origin_.left, lensBounds.top - origin_.bottom,
                             lensBounds.right - origin_.left, lensBounds.bottom - origin_.bottom};
      auto group = std::make_unique<WPDFGroup>(document_, document_->NextObjectNumber(), groupBox);
      if (!ok || !group->PrepareData()) return kFailed;
      group->SetOrigin(lensBounds);
      DISPATTRIB unlensed = *attributes;
      unlensed.SetSimpleLens(nullptr);
      const uint32_t number = group->ObjectNumber();
      const int32_t result = group->DrawImage(&unlensed, image, kind, placement, matrix, frame,
                                              hostPointer, hostValue);
      group->EndText();
      WPDFResource* resource = resources_->AddResource(
          WPDFResources::Category::Forms,
          std::make_unique<WPDFFormResource>(Document(), std::move(group)));
      if (resource != nullptr) operators_.PaintXObject(FormatText("/Fm%i", number));
      drawing.Close();
      return resource != nullptr ? result : kFailed;
    }
  }

  // EPS data passed through as it is, for the devices that print it.
  if (const std::optional<int32_t> passed = PassEPSThrough(image, kind, transform, framed)) {
    drawing.Close();
    return *passed;
  }

  // A stencil's alpha as the soft mask it is painted through.
  const RIMAGE* alpha = nullptr;
  UDIIMGGetBaseImageWithMask(image, &alpha);
  if (maskKind && alpha != nullptr && TransparencyAvailable() && placement != nullptr) {
    ok &= drawing.Save();
    ok &= ApplyImageSoftMask(image, placed, transform, frameRect);
  }

  // DeviceN planes: composed into the output model, or kept as inks.
  if (UDIIMGIsDeviceN(drawing.current)) {
    const int32_t objectColors = settings.GetObjectColors();
    if (objectColors == 0 || objectColors == 1)
      drawing.Replace(UDIIMGConvertDeviceNBaseType(
          drawing.current,
          objectColors == 0 ? WClrColorSpaceDeviceN::kRGBProcess : WClrColorSpaceDeviceN::kCMYKProcess,
          GetColorContext(*document_)));
    if (UDIIMGIsDeviceN(drawing.current)) {
      const WClrColorSpaceDeviceN* plates = UDIIMGGetDeviceNColorSpace(drawing.current);
      drawing.colorSpace =
          plates != nullptr
              ? WPDFSpotColorSpaces::AddDeviceNColorSpace(*resources_, *document_, *plates)
              : nullptr;
      ok &= drawing.colorSpace != nullptr;
    }
  }

  // The frame as a clip, and the pixels outside it cropped away.
  const tagRECT* used = placement != nullptr ? &placed : nullptr;
  if (placement != nullptr) {
    if (placed != frameRect) {
      const std::array<tagPOINT, 5> path = WPDFImagePlacement::Outline(frameRect, aboutFrame);
      ok &= drawing.Save();
      ok &= WritePath(5, path.data(), WPDFImagePlacement::kOutlineNodes.data(), PiecePainting::kTogether, nullptr, nullptr,
                      PathUse::kClip, PathCoordinates::kHost);
    }
    if (ok) {
      switch (CropImageToVisible(drawing, placed, visible)) {
        case CropResult::kNothingVisible:
          return PortCode(drawing.Close());
        case CropResult::kFailed:
          ok = false;
          break;
        default:
          break;
      }
    }
  }

  // Palettes, duotones and Indexed colours.
  ok = ok && ConvertToExactPalette(drawing, kind) && SetUpDuotoneColorSpace(drawing) &&
       SetUpIndexedColorSpace(drawing);

  ok &= drawing.Save();
  if (used != nullptr)
    ok &= ConcatMatrix(WPDFImagePlacement::PlacementMatrix(placed, transform, frameRect, origin_));
  ok &= SelectMergeMode(UDIIMGGetMaskROP(drawing.current));
  if (maskKind) ok &= PaintStencilColors(attributes);

  auto picture = std::make_unique<WPDFImage>(document_, document_->NextObjectNumber());
  if (drawing.colorSpace != nullptr) picture->SetColorSpace(drawing.colorSpace->Space());
  picture->SetImageMask(maskKind);
  ok &= picture->PrepareData();
  // The OPI reference describes the whole proxy as the host placed it.
  picture->opi = MakeOPIReference(image, placement, transform, framed);
  if (!ok || !picture->SetImage(drawing.current, kind)) {
    drawing.Close();
    return kFailed;
  }
  ok = operators_.PaintXObject(FormatText("/Im%i", picture->ObjectNumber()));
  ok &= drawing.Close();
  if (!ok) return kFailed;

  // The mask's data is finished first, so that an image is listed only
  // when the mask it refers to will be too.
  std::unique_ptr<WPDFImage> mask = picture->TakeMaskImage();
  if (mask && !(mask->FinishData() && mask->Park())) return kFailed;
  if (mask && resources_->AddImage(std::move(mask)) == nullptr) return kFailed;
  if (!UDIIMGIsDeviceN(drawing.current)) SetUpImageDefaultSpace(drawing, *picture);
  return PortCode(resources_->AddImage(std::move(picture)) != nullptr);
}

void WPDFMarkingContext::SetUpImageDefaultSpace(ImageDrawing& drawing,
                                                const WPDFBaseImage& picture) {
  auto* indexed = dynamic_cast<WPDFColorSpaceIndexedResource*>(drawing.colorSpace);
  if (indexed == nullptr) {
    WPDFDefaultColorSpaces::Ensure(*resources_, *document_, DefaultSpaceOf(picture));
    return;
  }
  // An Indexed table's base: the document's ICC-based space of the model
  // its table was made in where there is one, else that device family.
  WPDFColorSpaceIndexed& space = *indexed->Indexed();
  const DefaultColorSpace model = space.baseText == "/DeviceCMYK " ? DefaultColorSpace::kCMYK
                                  : space.baseText == "/DeviceGray " ? DefaultColorSpace::kGray
                                                                     : DefaultColorSpace::kRGB;
  WPDFColorSpaceResource* base = WPDFDefaultColorSpaces::Ensure(*resources_, *document_, model);
  space.baseObject =
      base != nullptr && base->Space() != nullptr && base->Space()->IsICCBased() ? base->Space()
                                                                                 : nullptr;
}

}  // namespace pympdf
