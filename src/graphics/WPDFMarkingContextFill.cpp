// The fill of a shape: its spot screen, then its colour or its tiling
// pattern; a fountain is painted whole here.

#include <memory>

#include "graphics/FillScreens.h"
#include "graphics/WPDFMarkingContext.h"
#include "graphics/WPDFPattern.h"
#include "graphics/WPDFPatternResource.h"
#include "host/text/ZuvString.h"
#include "pdf/document/WPDFResources.h"

namespace pympdf {

bool WPDFMarkingContext::ApplyFill(const WPDFShapeRecord& record) {
  const RUV_FILL* fill = record.fill;
  if (fill == nullptr) return true;
  if (IsSpotScreened(fill) && !SelectHalftone(*ScreenOf(fill))) return false;
  if (fill->type == RUV_FILL::kUniform) return SetColor(&fill->color, true);
  switch (fill->type) {
    case RUV_FILL::kTwoColorPattern:
    case RUV_FILL::kFullColorPattern:
      return SetBitmapPatternFill(fill->pattern, record.objectMatrix, record.bounds,
                                  record.patternRelative);
    case RUV_FILL::kVectorPattern:
    case RUV_FILL::kPostScriptPattern:
    case RUV_FILL::kTexturePattern:
      return SetVectorPatternFill(fill->pattern != nullptr ? fill->pattern->tile : nullptr,
                                  record.objectMatrix, record.bounds, record.patternRelative);
    default:
      break;
  }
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

namespace {

// The pattern of one fill, kept by the stream's collection once its cell
// is written; false when none could be kept.
WPDFResource* KeepPattern(WPDFResources* resources, std::unique_ptr<WPDFPattern> pattern) {
  // Parked, a pattern holds no buffers until its collection writes it.
  if (resources == nullptr || !pattern->FinishData() || !pattern->Park()) return nullptr;
  return resources->AddResource(WPDFResources::Category::Patterns,
                                std::make_unique<WPDFPatternResource>(pattern->Document(),
                                                                      std::move(pattern)));
}

}  // namespace

bool WPDFMarkingContext::SetVectorPatternFill(const RUV_TILE* tile, const MATRIX* matrix,
                                              const tagRECT* bounds, bool patternRelative) {
  if (bounds == nullptr || !WPDFPattern::HasCell(tile)) return false;
  auto pattern = std::make_unique<WPDFPattern>(Document(), Document()->NextObjectNumber(),
                                               Generation(), tile->cell);
  if (!pattern->PrepareData()) return false;
  // A tile the host did not draw is still the fill's pattern.
  const bool drawn = pattern->SetUpTile(tile, matrix, *bounds, box_, patternRelative);
  WPDFResource* resource = KeepPattern(resources_, std::move(pattern));
  if (resource == nullptr) return false;
  return drawn & operators_.SetFillPattern(ZuvPlatform::ToUtf8(resource->Name()));
}

bool WPDFMarkingContext::SetBitmapPatternFill(const RUV_PATTERNFILL* bitmap, const MATRIX* matrix,
                                              const tagRECT* bounds, bool patternRelative) {
  if (bounds == nullptr || !WPDFPattern::HasCell(bitmap)) return false;
  auto pattern = std::make_unique<WPDFPattern>(
      Document(), Document()->NextObjectNumber(), Generation(),
      tagRECT{0, bitmap->cellHeight, bitmap->cellWidth, 0});
  if (!pattern->PrepareData()) return false;
  // A bitmap that cannot be read leaves no pattern to select.
  if (!pattern->BuildBitmapCell(bitmap, matrix, *bounds, box_, patternRelative)) return false;
  WPDFResource* resource = KeepPattern(resources_, std::move(pattern));
  if (resource == nullptr) return false;
  return operators_.SetFillPattern(ZuvPlatform::ToUtf8(resource->Name()));
}

}  // namespace pympdf
