// An outline's line attributes, every one written anew for each shape: its
// screen, cap, join, width, miter limit, dash and colour.

#include <array>
#include <span>

#include "graphics/FillScreens.h"
#include "graphics/WPDFMarkingContext.h"
#include "host/port/ZuvMath.h"

namespace pympdf {

bool WPDFMarkingContext::ApplyStroke(const WPDFShapeRecord& record) {
  using ZuvMath::ToPoints;
  const RUV_OUTLINE* outline = record.outline;
  if (outline == nullptr || !outline->IsVisible()) return true;
  bool ok = true;
  if (IsSpotScreened(outline)) ok &= SelectHalftone(outline->screen);
  ok &= operators_.SetLineCap(outline->lineCap);
  ok &= operators_.SetLineJoin(outline->lineJoin);
  const double width = ToPoints(outline->width);
  ok &= operators_.SetLineWidth(width);
  ok &= operators_.SetMiterLimit(outline->GetMiterLimitRatio());
  std::array<double, RUV_OUTLINE::kMaxDashes> lengths{};
  size_t count = 0;
  if (outline->IsDashed()) {
    // Small unit fields are the host's fixed dash unit; no unit at all
    // scales the dashes with the pen.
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

}  // namespace pympdf
