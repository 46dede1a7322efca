// What a shape's painting selects before its geometry. For now the least
// that paints device colours and plain pens: uniform fill and outline
// colours in their own device space, line cap, join, width, miter limit and
// dash; no overprint, halftone or transparency state is written, and a
// fountain is filled with its first colour.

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
  bool ok = Printf("%i J\r\n", int{outline->lineCap});
  ok &= Printf("%i j\r\n", int{outline->lineJoin});
  const double width = ToPoints(outline->width);
  ok &= Printf("%.4f w\r\n", width);
  ok &= Printf("%.15f M\r\n", outline->GetMiterLimitRatio());
  ok &= Write("[");
  if (outline->IsDashed()) {
    double unit = width;
    if (outline->dashUnit > 762)
      unit = ToPoints(outline->dashUnit);
    else if (outline->dashUnit >= 1)
      unit = 0.216;
    for (int i = 0; i < outline->DashElementCount(); ++i) {
      const double length = outline->dashes[i] * unit;
      if (i > 0) ok &= Write(" ");
      ok &= Printf("%.2f", length > 0 ? length : 0.01);
    }
  }
  ok &= Write("] 0 d\r\n");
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
  shape.clip = false;
  bool ok = SaveState();
  ok &= SetColor(&flat.color, true);
  ok &= WriteGeometry(shape, nullptr);
  ok &= RestoreState();
  return ok;
}

bool WPDFMarkingContext::SetColor(const CLR_COLORSPEC* color, bool fill) {
  if (color == nullptr) return false;
  const uint8_t* c = color->components;
  switch (color->GetType()) {
    case CLR_COLORSPEC::kRGB:
      return Printf("%.4f %.4f %.4f ", c[0] / 255.0, c[1] / 255.0, c[2] / 255.0) &
             Write(fill ? "rg\r\n" : "RG\r\n");
    case CLR_COLORSPEC::kCMYKPercent:
    case CLR_COLORSPEC::kCMYK255: {
      const double scale = color->GetType() == CLR_COLORSPEC::kCMYKPercent ? 100.0 : 255.0;
      return Printf("%.4f %.4f %.4f %.4f ", c[0] / scale, c[1] / scale, c[2] / scale,
                    c[3] / scale) &
             Write(fill ? "k\r\n" : "K\r\n");
    }
    case CLR_COLORSPEC::kRegistration: {
      const double d = color->GetDensity() / 100.0;
      return Printf("%.4f %.4f %.4f %.4f ", d, d, d, d) & Write(fill ? "k\r\n" : "K\r\n");
    }
    case CLR_COLORSPEC::kGray:
      return Printf("%.4f ", c[0] / 255.0) & Write(fill ? "g\r\n" : "G\r\n");
    default:
      // Spot, DeviceN and Lab colours need their colour spaces.
      return true;
  }
}

bool WPDFMarkingContext::ApplyLensSoftMask(const WPDFShapeRecord&) { return true; }

bool WPDFMarkingContext::PaintShapeInGroup(const WPDFShapeRecord& record) {
  return PaintStrokeAndFill(record);
}

}  // namespace pympdf
