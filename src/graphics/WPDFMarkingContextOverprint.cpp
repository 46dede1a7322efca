// The overprint state every shape selects, and the halftone screens of spot
// colours that carry their own.

#include <string>

#include "graphics/FillScreens.h"
#include "graphics/WPDFExtGStateResource.h"
#include "graphics/WPDFHalftone.h"
#include "graphics/WPDFMarkingContext.h"
#include "graphics/WPDFSpotFnResource.h"
#include "graphics/color/ExportColorContext.h"
#include "host/color/WClrConvert.h"
#include "host/text/SpotFunctionNames.h"
#include "host/text/ZuvString.h"
#include "pdf/document/WPDFResources.h"
#include "pympdf/IPDFSettings.h"

namespace pympdf {

namespace {

// The host's spot-function name of a screen kind; empty for none.
std::u16string_view SpotFunctionName(const CLR_SCREENSPEC& screen) {
  // Kinds 0 and 1 share the dot function, and kind 3 looks its name up by the screen's own id.
  // With any other kind SelectHalftone builds the halftone with a null spot function.
  switch (screen.kind) {
    case 0:
    case 1:
      return u"S/Dot";
    case 2:
      return u"S/Line";
    case 3:
      return SpotFunctionNameFromId(screen.stringId);
    default:
      return {};
  }
}

}  // namespace

// Returns true when there is no collection or no state to select, so ApplyFill, which stops on
// false, still goes on to set the colour.
bool WPDFMarkingContext::SelectHalftone(const CLR_SCREENSPEC& screen) {
  WPDFResources* collection = Resources();
  if (collection == nullptr) return true;
  WPDFSpotFnResource* spotFunction = nullptr;
  const std::u16string_view name = SpotFunctionName(screen);
  if (!name.empty()) spotFunction = collection->AddSpotFunction(name);
  // The angle is stored in millionths of a degree: 45000000 becomes 45.0. The frequency is passed
  // on unscaled.
  auto halftone = std::make_unique<WPDFHalftone>(Document(), Generation(), screen.frequency,
                                                 screen.angle / 1000000.0, spotFunction);
  ExtGStateValues values;
  values.flags = ExtGStateFlags::kHalftone;
  WPDFExtGStateResource* state = collection->AddExtGState(values, std::move(halftone));
  // A state equal to the one selected last writes no second operator.
  if (state == nullptr || state == lastHalftoneState) return true;
  lastHalftoneState = state;
  return operators_.SetGraphicsState(ZuvPlatform::ToUtf8(state->Name()));
}

bool WPDFMarkingContext::ApplyOverprint(const RUV_OUTLINE* outline, const RUV_FILL* fill,
                                        const UDIIMG* image) {
  const bool preserve = Document()->Settings().GetPreserveDocument();
  ExtGStateValues values;
  values.flags = ExtGStateFlags::kOverprint;
  // The branch dereferences fill, so it relies on ScreenOf giving null for the null fill that
  // PaintStencilColors passes.
  if (const CLR_SCREENSPEC* screen = ScreenOf(fill)) {
    values.fillOverprint = (screen->overprint != 0 && preserve) || FillOverprintsBlack(fill);
    values.overprintMode =
        values.fillOverprint && fill->type == RUV_FILL::kUniform && !fill->color.IsSpot() ? 1 : 0;
  }
  if (outline != nullptr) {
    // An overprinting spot outline resets to 0 the mode 1 that a uniform process fill may have
    // set; an outline that does not overprint leaves the fill's mode alone.
    values.strokeOverprint =
        (outline->screen.overprint != 0 && preserve) || OutlineOverprintsBlack(outline);
    // One mode serves both; an overprinting outline decides it.
    if (values.strokeOverprint) values.overprintMode = outline->color.IsSpot() ? 0 : 1;
  }
  // Tested last, so an overprinting image overrides the fill's flag and the mode whatever the
  // preserve setting; the stroke flag stays.
  if (image != nullptr && image->overprint != 0) {
    values.fillOverprint = true;
    values.overprintMode = 0;
  }
  WPDFResources* collection = Resources();
  if (collection == nullptr) return true;
  // Selected even when nothing overprints, because the graphics state persists and an earlier
  // shape's overprint would otherwise carry over.
  WPDFExtGStateResource* state = collection->AddExtGState(values, nullptr);
  if (state == nullptr) return true;
  return operators_.SetGraphicsState(ZuvPlatform::ToUtf8(state->Name()));
}

namespace {

bool OverprintsBlack(const IPDFSettings& settings, const CLR_COLORSPEC& color,
                     const ColorSystem::ColorContext& context) {
  // The limit is inclusive: at a limit of 95, a level of 95 overprints and 94 does not. With the
  // setting off, no black level is computed.
  return settings.GetAlwaysOverprintBlack() &&
         WClrConvert::GetBlackLevelForOverprintPurposes(color, context) >=
             settings.GetOverprintBlackLimit();
}

}  // namespace

bool WPDFMarkingContext::OutlineOverprintsBlack(const RUV_OUTLINE* outline) const {
  return outline != nullptr &&
         OverprintsBlack(Document()->Settings(), outline->color, GetColorContext(*Document()));
}

bool WPDFMarkingContext::FillOverprintsBlack(const RUV_FILL* fill) const {
  // Patterns and fountains have no single colour to measure, so they overprint only through their
  // screen's flag.
  return fill != nullptr && fill->type == RUV_FILL::kUniform &&
         OverprintsBlack(Document()->Settings(), fill->color, GetColorContext(*Document()));
}

}  // namespace pympdf
