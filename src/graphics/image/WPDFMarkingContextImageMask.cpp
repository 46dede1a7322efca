// A one-bit image's alpha as the soft mask it is painted through: a
// luminosity mask whose group draws the alpha over the image's extent,
// white where the image shows and black where it does not.

#include <array>
#include <memory>

#include "graphics/WPDFExtGStateResource.h"
#include "graphics/WPDFGroup.h"
#include "graphics/WPDFMarkingContext.h"
#include "graphics/WPDFSoftMask.h"
#include "graphics/image/WPDFImagePlacement.h"
#include "host/port/ZuvMatrix.h"
#include "host/raster/HostImagePreparation.h"
#include "host/raster/HostImageRasters.h"
#include "host/text/ZuvString.h"
#include "pdf/document/WPDFResources.h"

namespace pympdf {

bool WPDFMarkingContext::ApplyImageSoftMask(const UDIIMG* image, const tagRECT& placement,
                                            const MATRIX& matrix, const tagRECT& frame) {
  const RIMAGE* alpha = nullptr;
  UDIIMGGetBaseImageWithMask(image, &alpha);
  if (alpha == nullptr || image->alpha == nullptr) return true;
  // The group covers the image where it is placed; its content is
  // measured from that extent's corner, which its own "cm" puts in place
  // in this stream's coordinates.
  const tagRECT extent = WPDFImagePlacement::PlacedExtent(placement, matrix, frame);
  const tagRECT groupBox{extent.left - origin_.left, extent.top - origin_.bottom,
                         extent.right - origin_.left, extent.bottom - origin_.bottom};
  auto group = std::make_unique<WPDFGroup>(document_, document_->NextObjectNumber(), groupBox);
  if (!group->PrepareData()) return false;
  group->SetOrigin(extent);
  auto mask = std::make_unique<WPDFSoftMask>(document_, document_->NextObjectNumber());

  const int32_t kind = alpha->type == RasterType::kMonochrome ? 2 : 5;
  std::unique_ptr<UDIIMG> alphaImage = UDIIMGCreateHeaderFromRIMAGE(image->alpha);
  bool ok = alphaImage != nullptr;
  if (ok) {
    const RUV_FILL white = RUV_FILL::Uniform(CLR_COLORSPEC::MakeGRAY(255));
    RUV_OUTLINE black;
    black.color = CLR_COLORSPEC::MakeGRAY(0);
    const DISPATTRIB attributes{&white, &black};
    ok = group->DrawImage(&attributes, alphaImage.get(), kind, &placement, &matrix, &frame,
                          nullptr, 0) == kDone;
    ok &= group->EndText() == kDone;
  }
  mask->SetGroup(std::move(group));

  ExtGStateValues values;
  values.flags = ExtGStateFlags::kTransparency;
  WPDFExtGStateResource* state = resources_->AddExtGState(values, nullptr, std::move(mask));
  if (state == nullptr || state->State() == nullptr) return false;
  state->State()->blendMode = UDIIMGGetMaskROP(image);
  state->State()->alphaIsShape = false;
  return ok & operators_.SetGraphicsState(ZuvPlatform::ToUtf8(state->Name()));
}

}  // namespace pympdf
