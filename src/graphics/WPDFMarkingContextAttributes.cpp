// What a shape's painting selects before its geometry. For now the least
// that paints colours and plain pens: uniform fill and outline colours
// (written by the colour operators), line cap, join, width, miter limit and
// dash; no overprint, halftone or transparency state is written, and a
// fountain is filled with its first colour.

#include <array>
#include <span>

#include "graphics/WPDFMarkingContext.h"
#include "host/port/ZuvMath.h"

namespace pympdf {

namespace {

using ZuvMath::ToPoints;

}  // namespace

bool WPDFMarkingContext::ApplyOverprint(const RUV_OUTLINE*, const RUV_FILL*, const UDIIMG*) {
  return true;
}

bool WPDFMarkingContext::OutlineOverprintsBlack(const RUV_OUTLINE*) const { return false; }

bool WPDFMarkingContext::FillOverprintsBlack(const RUV_FILL*) const { return false; }

bool WPDFMarkingContext::ApplyStroke(const WPDFShapeRecord& record) {
  const RUV_OUTLINE* outline = record.outline;
  if (outline == nullptr || !outline->IsVisible()) return true;
  bool ok = operators_.SetLineCap(outline->lineCap);
  ok &= operators_.SetLineJoin(outline->lineJoin);
  const double width = ToPoints(outline->width);
  ok &= operators_.SetLineWidth(width);
  ok &= operators_.SetMiterLimit(outline->GetMiterLimitRatio());
  std::array<double, RUV_OUTLINE::kMaxDashes> lengths{};
  size_t count = 0;
  if (outline->IsDashed()) {
    double unit = width;
    if (outline->dashUnit > 762) unit = ToPoints(outline->dashUnit);
    else if (outline->dashUnit >= 1) unit = 0.216;
    for (int i = 0; i < outline->DashElementCount(); ++i) {
      const double length = outline->dashes[i] * unit;
      lengths[count++] = length > 0 ? length : 0.01;
    }
  }
  ok &= operators_.SetDash(std::span<const double>(lengths.data(), count));
  ok &= SetColor(&outline->color, false);
  return ok;
}

bool WPDFMarkingContext::ApplyFill(const WPDFShapeRecord& record) {
  const RUV_FILL* fill = record.fill;
  if (fill == nullptr) return true;
  if (fill->type == RUV_FILL::kUniform) return SetColor(&fill->color, true);
  if (fill->type != RUV_FILL::kFountain) return true;
  const RUV_FOUNTAINFILL* fountain = fill->fountain;
  if (fountain == nullptr || fountain->GetNumColors() == 0) return true;
  // The whole fountain is painted here, inside its own state.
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

bool WPDFMarkingContext::ApplyLensSoftMask(const WPDFShapeRecord&) { return true; }

bool WPDFMarkingContext::PaintShapeInGroup(const WPDFShapeRecord& record) {
  return PaintStrokeAndFill(record);
}

}  // namespace pympdf
