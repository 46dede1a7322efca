// The fill of a shape: its spot screen, then its colour; a fountain is
// painted whole here.

#include "fonts/WPDFTextLayout.h"
#include "graphics/FillScreens.h"
#include "graphics/WPDFMarkingContext.h"
#include "pympdf/IPDFSettings.h"
#include "settings/PDFVersion.h"

namespace pympdf {

bool WPDFMarkingContext::ApplyFill(const WPDFShapeRecord& record) {
  const RUV_FILL* fill = record.fill;
  if (fill == nullptr) return true;
  if (IsSpotScreened(fill) && !SelectHalftone(*ScreenOf(fill))) return false;
  if (fill->type == RUV_FILL::kUniform) return SetColor(&fill->color, true);
  if (fill->type != RUV_FILL::kFountain) return true;
  const RUV_FOUNTAINFILL* fountain = fill->fountain;
  if (fountain == nullptr) return true;
  // A fountain paints inside its shape's clip: a shape of nothing, which
  // would clip nothing, paints nothing.
  const bool hasShape = record.kind == WPDFShapeRecord::kRectangle ||
                        (record.kind == WPDFShapeRecord::kPolycurve && HasSegments(record.nodes)) ||
                        (record.kind == WPDFShapeRecord::kTextRun && textLayout != nullptr &&
                         !textLayout->lines.empty());
  if (!hasShape) return true;
  if (fountain->GetNumColors() < 2) return FillFountainUniformly(*fountain, record);
  // Few steps, or a version without shadings: an image of the steps.
  const int32_t steps = fountain->GetNumSteps();
  if (GetCompatibilityLevel(Document()->Settings().GetPDFVersion()) < 1 ||
      (steps >= 1 && steps <= 255))
    return FillLinearFountainAsImage(fountain, &record, record.bounds);
  return FillFountainAsShading(fountain, &record, record.bounds);
}

}  // namespace pympdf
