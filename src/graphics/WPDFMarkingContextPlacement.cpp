// Painting a form owned elsewhere: the placement is a transform level of
// its own, so that a clip pushed with it, even one that pops the clips
// below, nests with what the host holds open.

#include <memory>

#include "graphics/WPDFForm.h"
#include "graphics/WPDFFormResource.h"
#include "graphics/WPDFMarkingContext.h"
#include "host/port/ZuvMatrix.h"
#include "host/text/ZuvString.h"
#include "pdf/document/WPDFResources.h"

namespace pympdf {

int32_t WPDFMarkingContext::PlaceSymbol(WPDFForm* form, const MATRIX* matrix, const RUV_LENS* lens,
                                        const ClipRecord* clip, const int32_t* keepPrevious) {
  if (form == nullptr || resources_ == nullptr) return kFailed;
  const MATRIX placement = matrix != nullptr ? *matrix : MATRIX{};
  if (!ZuvMath::IsFinite(placement)) return kFailed;
  WPDFResource* resource = resources_->AddResource(
      WPDFResources::Category::Forms, std::make_unique<WPDFFormResource>(Document(), *form));
  if (resource == nullptr) return kFailed;

  bool ok = PushTransform(placement) == kDone;
  if (AppliesTransparency(lens)) {
    // Selected under the placement, so a mask is laid out in the form's
    // own coordinates: over the form's box unless the lens has its own.
    WPDFShapeRecord shape;
    shape.lens = lens;
    const MATRIX identity;
    shape.objectMatrix = &identity;
    shape.bounds = &form->Box();
    ok &= ApplyLensSoftMask(shape, form->Box());
  }
  const bool clipped = clip != nullptr && keepPrevious != nullptr;
  if (clipped) ok &= PushClip(clip, *keepPrevious) == kDone;
  ok &= operators_.PaintXObject(ZuvPlatform::ToUtf8(resource->Name()));
  if (clipped) ok &= PopClip() == kDone;
  ok &= PopTransform() == kDone;
  return PortCode(ok);
}

}  // namespace pympdf
