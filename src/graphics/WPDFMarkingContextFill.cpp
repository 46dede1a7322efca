// The fill of a shape: its spot screen, then its colour; a fountain is
// painted whole here.

#include "graphics/FillScreens.h"
#include "graphics/WPDFMarkingContext.h"

namespace pympdf {

bool WPDFMarkingContext::ApplyFill(const WPDFShapeRecord& record) {
  const RUV_FILL* fill = record.fill;
  if (fill == nullptr) return true;
  if (IsSpotScreened(fill) && !SelectHalftone(*ScreenOf(fill))) return false;
  if (fill->type == RUV_FILL::kUniform) return SetColor(&fill->color, true);
  if (fill->type != RUV_FILL::kFountain) return true;
  const RUV_FOUNTAINFILL* fountain = fill->fountain;
  if (fountain == nullptr || fountain->GetNumColors() == 0) return true;
  // Until shadings are written, the fountain is its first colour, painted
  // inside its own state.
  const RUV_FILL flat = RUV_FILL::Uniform(fountain->GetColor(0));
  WPDFShapeRecord shape = record;
  shape.fill = &flat;
  shape.outline = nullptr;
  shape.use = PathUse::kPaint;
  bool ok = SaveState();
  ok &= SetColor(&flat.color, true);
  ok &= WriteGeometry(shape, nullptr);
  ok &= RestoreState();
  return ok;
}

}  // namespace pympdf
