// A shape's transparency: the graphics state of a transparency lens, with
// a luminosity mask for the lenses whose opacity varies over the shape,
// and the group that composites a fill and an outline sharing one lens.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>

#include "fonts/WPDFTextLayout.h"
#include "graphics/WPDFExtGStateResource.h"
#include "graphics/WPDFFormResource.h"
#include "graphics/WPDFGroup.h"
#include "graphics/WPDFMarkingContext.h"
#include "graphics/WPDFSoftMask.h"
#include "host/port/HostGraphics.h"
#include "host/text/ZuvString.h"
#include "pdf/document/WPDFResources.h"
#include "pympdf/IPDFSettings.h"
#include "settings/PDFVersion.h"

namespace pympdf {

namespace {

constexpr double kTolerance = 2.220446049250313e-16;
constexpr int32_t kGrayOutput = 2;

bool Equals(double a, double b) { return std::fabs(a - b) <= kTolerance; }

// A host percentage within 0 to 100, so that every opacity made from it
// lies within 0 to 1 and every tone within a byte.
double Percentage(double value) { return std::isnan(value) ? 0.0 : std::clamp(value, 0.0, 100.0); }

int32_t Saturated(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

tagRECT RelativeTo(const tagRECT& r, const tagRECT& frame) {
  return {Saturated(int64_t{r.left} - frame.left), Saturated(int64_t{r.top} - frame.bottom),
          Saturated(int64_t{r.right} - frame.left), Saturated(int64_t{r.bottom} - frame.bottom)};
}

tagRECT Grown(const tagRECT& r, int32_t by) {
  return {Saturated(int64_t{r.left} - by), Saturated(int64_t{r.top} + by),
          Saturated(int64_t{r.right} + by), Saturated(int64_t{r.bottom} - by)};
}

// The opacity of a lens, whether its opacity varies over the shape (and
// needs a mask), and the grey the mask's colours are turned into.
struct LensEffect {
  double opacity = 1.0;
  bool varies = false;
  WPDFLensState state;
};

LensEffect EffectOf(const RUV_LENS& lens) {
  LensEffect effect;
  const double p1 = Percentage(lens.p1);
  const double p2 = Percentage(lens.p2);
  effect.state.active = true;
  effect.state.first = p1;
  effect.state.second = p2;
  if (lens.fill == nullptr) return effect;
  switch (lens.fill->type) {
    case RUV_FILL::kUniform:
      effect.opacity = (100 - p1) / 100;
      break;
    case RUV_FILL::kTwoColorPattern:
    case RUV_FILL::kFullColorPattern:
    case RUV_FILL::kVectorPattern:
    case RUV_FILL::kPostScriptPattern:
    case RUV_FILL::kTexturePattern: {
      // A pattern whose second percentage is full is one opacity throughout.
      if (Equals(p2, 100)) {
        effect.opacity = (100 - p1) / 100;
        break;
      }
      effect.varies = true;
      if (lens.fill->type == RUV_FILL::kTwoColorPattern ||
          lens.fill->type == RUV_FILL::kFullColorPattern)
        break;
      effect.state.gray = true;
      if (Equals(p1, 100)) {
        effect.state.invert = true;
        effect.opacity = (100 - p2) / 100;
        break;
      }
      const auto a = static_cast<uint8_t>(255 - static_cast<int>(std::trunc(p1 * 2.55)));
      const auto b = static_cast<uint8_t>(255 - static_cast<int>(std::trunc(p2 * 2.55)));
      effect.state.tone = !(a == 0 && b == 255);
      break;
    }
    case RUV_FILL::kFountain:
      effect.varies = true;
      break;
    default:
      // A lens fill of no kind the export knows leaves the shape opaque.
      break;
  }
  return effect;
}

}  // namespace

bool WPDFMarkingContext::AppliesTransparency(const RUV_LENS* lens) const {
  return lens != nullptr && lens->type == RUV_LENS::kTransparency &&
         AllowsTransparency(PDFVersionOf(Document()->Settings()));
}

bool WPDFMarkingContext::ApplyLensSoftMask(WPDFShapeRecord& record) {
  return ApplyLensSoftMask(record, box_);
}

bool WPDFMarkingContext::ApplyLensSoftMask(WPDFShapeRecord& record, const tagRECT& frame) {
  if (!AppliesTransparency(record.lens)) return true;
  const RUV_LENS& lens = *record.lens;
  const LensEffect effect = EffectOf(lens);
  const ScopedLensState lensState(*Document(), effect.state);

  std::unique_ptr<WPDFSoftMask> mask;
  const RUV_FILL* lensFill = lens.fill;
  if (lensFill != nullptr) {
    std::optional<tagRECT> box;
    if (lens.hasRect != 0) box = lens.rect;
    else if (record.bounds != nullptr) box = *record.bounds;
    if (!box) return false;
    if (const RUV_OUTLINE* outline = record.outline; outline != nullptr && outline->IsVisible()) {
      if (record.kind == WPDFShapeRecord::kPolycurve && !record.points.empty()) {
        box = GFXGetOutlineBBox(*outline, record.points);
      } else if (record.kind == WPDFShapeRecord::kRectangle) {
        const tagPOINT corners[2] = {
            {static_cast<int32_t>(record.rect.left), static_cast<int32_t>(record.rect.bottom)},
            {static_cast<int32_t>(record.rect.left + record.rect.width),
             static_cast<int32_t>(record.rect.bottom + record.rect.height)}};
        box = GFXGetOutlineBBox(*outline, corners);
      } else {
        box = Grown(*box, outline->width / 2);
      }
    }
    record.lensBox = box;

    if (effect.varies) {
      mask = std::make_unique<WPDFSoftMask>(Document(), Document()->NextObjectNumber());
      const tagRECT relative = RelativeTo(*box, frame);
      auto group = std::make_unique<WPDFGroup>(Document(), Document()->NextObjectNumber(), relative);
      const bool fountain = lensFill->type == RUV_FILL::kFountain;
      // A fountain is laid out in host units around the shape: the group
      // measures from the shape's extent and moves its content into place.
      // Every other fill is drawn where the relative box lies.
      bool drawn = fountain ? group->PrepareData() : group->WPDFForm::PrepareData();
      WPDFShapeRecord rectangle;
      rectangle.kind = WPDFShapeRecord::kRectangle;
      rectangle.fill = lensFill;
      rectangle.hostValue = record.hostValue;
      rectangle.objectMatrix = record.objectMatrix;
      rectangle.bounds = &*box;
      rectangle.patternRelative = true;
      const tagRECT& at = fountain ? *box : relative;
      if (fountain) group->SetOrigin(*box);
      rectangle.coordinates = fountain ? PathCoordinates::kHost : PathCoordinates::kRaw;
      rectangle.rect = {static_cast<double>(at.bottom), static_cast<double>(at.left),
                        static_cast<double>(int64_t{at.right} - at.left),
                        static_cast<double>(int64_t{at.top} - at.bottom)};
      if (drawn) {
        std::optional<ScopedObjectColors> gray;
        if (effect.state.gray) gray.emplace(*Document(), kGrayOutput);
        if (lensFill->type == RUV_FILL::kPostScriptPattern) {
          const RUV_FILL white = RUV_FILL::Uniform(CLR_COLORSPEC::MakeGRAY(255));
          WPDFShapeRecord under = rectangle;
          under.fill = &white;
          drawn &= group->DrawShape(under) == kDone;
        }
        drawn &= group->DrawShape(rectangle) == kDone;
      }
      // A mask that is not whole would hide the shape or show it wrongly.
      if (!drawn) return false;
      mask->SetGroup(std::move(group));
    }
  }

  if (resources_ == nullptr) return false;
  ExtGStateValues values;
  values.flags = ExtGStateFlags::kTransparency;
  WPDFExtGStateResource* state = resources_->AddExtGState(values, nullptr, std::move(mask));
  if (state == nullptr || state->State() == nullptr) return false;
  state->State()->fillOpacity = effect.opacity;
  state->State()->strokeOpacity = effect.opacity;
  if (lens.blendMode != 0) state->State()->blendMode = lens.blendMode;
  return operators_.SetGraphicsState(ZuvPlatform::ToUtf8(state->Name()));
}

bool WPDFMarkingContext::PaintShapeInGroup(const WPDFShapeRecord& record) {
  const tagRECT* bounds = record.lensBox ? &*record.lensBox : record.bounds;
  if (bounds == nullptr || resources_ == nullptr) {
    PaintStrokeAndFill(record);
    return false;
  }
  auto group =
      std::make_unique<WPDFGroup>(Document(), Document()->NextObjectNumber(), RelativeTo(*bounds, box_));
  // Shapes are written relative to their extent; the group's first "cm"
  // moves them to where the extent lies in this stream.
  group->SetOrigin(*bounds);
  if (!group->PrepareData()) {
    PaintStrokeAndFill(record);
    return false;
  }
  WPDFTextLayout* layout = textLayout;
  WPDFMarkingContext* target = layout != nullptr ? layout->target : nullptr;
  if (layout != nullptr) {
    layout->target = group.get();
    group->textLayout = layout;
  }
  bool ok = group->DrawShape(record) == kDone;
  ok &= group->EndText() == kDone;
  if (layout != nullptr) layout->target = target;

  WPDFResource* resource = resources_->AddResource(
      WPDFResources::Category::Forms, std::make_unique<WPDFFormResource>(Document(), std::move(group)));
  if (resource == nullptr) return false;
  return ok & PaintXObject(*resource);
}

bool WPDFMarkingContext::PaintXObject(const WPDFResource& resource) {
  return operators_.PaintXObject(ZuvPlatform::ToUtf8(resource.Name()));
}

}  // namespace pympdf
