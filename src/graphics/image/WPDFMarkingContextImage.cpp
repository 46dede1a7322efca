// The draw-image operation of a content stream, in its least form: the
// image XObject and its mask, painted with its placement. The image's
// lens, frame clip and crop, palettes, duotones, DeviceN planes, merge
// mode and the one-bit kinds build on it.

#include <cstdlib>
#include <memory>

#include "graphics/WPDFMarkingContext.h"
#include "graphics/color/WPDFDefaultColorSpaces.h"
#include "graphics/image/WPDFImage.h"
#include "graphics/image/WPDFImageResource.h"
#include "host/port/ZuvMath.h"
#include "host/port/ZuvMatrix.h"
#include "pdf/document/WPDFResources.h"
#include "pdf/syntax/PrintfFormat.h"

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

MATRIX WPDFMarkingContext::ImagePlacementMatrix(const tagRECT& placement, const MATRIX& matrix,
                                                const tagRECT& frame) const {
  const double width = std::abs(static_cast<double>(placement.right) - placement.left) + 1;
  const double height = std::abs(static_cast<double>(placement.bottom) - placement.top) + 1;
  const double scale = ZuvMath::kPointsPerInch / ZuvMath::kHostUnitsPerInch;
  const MATRIX stretch{{width, 0, 0, 0, height, 0}};
  const MATRIX toFrame{{1, 0, static_cast<double>(placement.left) - frame.left, 0, 1,
                        static_cast<double>(placement.bottom) - frame.bottom}};
  const MATRIX fromFrame{{1, 0, static_cast<double>(frame.left) - Origin().left, 0, 1,
                          static_cast<double>(frame.bottom) - Origin().bottom}};
  const MATRIX points{{scale, 0, 0, 0, scale, 0}};
  using ZuvMath::Multiply;
  return Multiply(Multiply(Multiply(Multiply(stretch, toFrame), matrix), fromFrame), points);
}

int32_t WPDFMarkingContext::DrawImage(const DISPATTRIB*, const UDIIMG* image, int32_t kind,
                                      const tagRECT* placement, const MATRIX* matrix,
                                      const tagRECT* frame, void*, int64_t) {
  if (image == nullptr || kind > 6 || kind < 0 || resources_ == nullptr) return kFailed;
  if (kind < 3) return kNotHandled;
  const MATRIX transform = matrix != nullptr ? *matrix : MATRIX{};
  bool ok = SaveState();
  if (placement != nullptr)
    ok &= ConcatMatrix(
        ImagePlacementMatrix(*placement, transform, frame != nullptr ? *frame : *placement));
  auto picture = std::make_unique<WPDFImage>(document_, document_->NextObjectNumber());
  ok = ok && picture->PrepareData() && picture->SetImage(image, kind);
  bool restored = false;
  if (ok) {
    ok = operators_.PaintXObject(FormatText("/Im%i", picture->ObjectNumber()));
    ok &= RestoreState();
    restored = true;
  }
  if (!restored) RestoreState();
  if (!ok) return kFailed;
  WPDFDefaultColorSpaces::Ensure(*resources_, *document_, DefaultSpaceOf(*picture));
  // The mask's data is finished first, so that an image is listed only
  // when the mask it refers to will be too.
  std::unique_ptr<WPDFImage> mask = picture->TakeMaskImage();
  if (mask && !(mask->FinishData() && mask->Park())) return kFailed;
  if (mask && resources_->AddImage(std::move(mask)) == nullptr) return kFailed;
  return PortCode(resources_->AddImage(std::move(picture)) != nullptr);
}

}  // namespace pympdf
