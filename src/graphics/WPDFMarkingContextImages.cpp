// What an image's painting selects around its "Do": the blend mode of its
// merge mode, and the colours of a one-bit image, which is painted as a
// stencil in its outline colour over its fill.

#include <string>

#include "graphics/FillScreens.h"
#include "graphics/WPDFExtGStateResource.h"
#include "graphics/WPDFMarkingContext.h"
#include "host/text/ZuvString.h"
#include "pdf/document/WPDFResources.h"
#include "pympdf/IPDFSettings.h"
#include "settings/PDFVersion.h"

namespace pympdf {

bool WPDFMarkingContext::TransparencyAvailable() const {
  return AllowsTransparency(PDFVersionOf(Document()->Settings()));
}

bool WPDFMarkingContext::SelectMergeMode(int32_t mergeMode) {
  // A file without transparency has no blend modes: the image is painted
  // normally.
  if (mergeMode == 0 || !TransparencyAvailable()) return true;
  if (resources_ == nullptr) return false;
  ExtGStateValues values;
  values.flags = ExtGStateFlags::kTransparency;
  WPDFExtGStateResource* state = resources_->AddExtGState(values, nullptr);
  if (state == nullptr || state->State() == nullptr) return false;
  state->State()->blendMode = mergeMode;
  state->State()->alphaIsShape = false;
  return operators_.SetGraphicsState(ZuvPlatform::ToUtf8(state->Name()));
}

bool WPDFMarkingContext::PaintStencilColors(const DISPATTRIB* attributes) {
  if (attributes == nullptr || !attributes->SimpleOutline()) return false;
  bool ok = true;
  const RUV_FILL* fill = attributes->GetSimpleFill();
  if (fill != nullptr && fill->type != RUV_FILL::kNone) {
    // The background: the whole image area, the unit square of its
    // placement, in the fill.
    static constexpr tagRECT kUnitBounds{0, 1, 1, 0};
    WPDFShapeRecord background;
    background.kind = WPDFShapeRecord::kRectangle;
    background.fill = fill;
    background.objectMatrix = attributes->objectMatrix;
    background.bounds = &kUnitBounds;
    background.coordinates = PathCoordinates::kRaw;
    background.rect = {0.0, 0.0, 254000.0 / 72.0, 254000.0 / 72.0};
    ok &= ApplyFill(background);
    if (fill->type != RUV_FILL::kFountain)
      ok &= WriteRect(0.0, 0.0, background.rect.width, background.rect.height, fill, nullptr,
                      PathUse::kPaint, PathCoordinates::kRaw);
  }
  const RUV_OUTLINE* outline = attributes->GetSimpleOutline();
  if (outline->IsVisible()) {
    if (outline->color.IsSpot() && IsSpotScreened(outline)) ok &= SelectHalftone(outline->screen);
    const IPDFSettings& settings = Document()->Settings();
    if (settings.GetPreserveDocument() || settings.GetAlwaysOverprintBlack())
      ok &= ApplyOverprint(outline, nullptr, nullptr);
    ok &= SetColor(&outline->color, true);
  } else {
    const CLR_COLORSPEC white = CLR_COLORSPEC::MakeCMYK(0, 0, 0, 0);
    ok &= SetColor(&white, true);
  }
  return ok;
}

}  // namespace pympdf
