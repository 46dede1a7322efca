// What the device port asks the export: which fills, outlines, lenses and
// other features it takes, and how the device is set up. Both questions
// read the settings and write nothing into the file.

#include <cmath>
#include <cstring>
#include <string_view>

#include "engine/WPDFDocument.h"
#include "host/port/HostGraphics.h"
#include "host/port/ZuvMath.h"
#include "host/port/ZuvMatrix.h"
#include "pympdf/DisplayAttributes.h"
#include "pympdf/EscapeCodes.h"
#include "pympdf/HostImage.h"
#include "pympdf/IPDFSettings.h"
#include "settings/PDFVersion.h"
#include "threed/WPDF3DStream.h"

namespace pympdf {

namespace {

// LensTaken refuses a lens whose mode is not listed here, and the kBlendMode query answers from
// the same list, so a change affects both.
bool IsWrittenBlendMode(int32_t mode) {
  switch (mode) {
    case 0:
    case 1:
    case 2:
    case 7:
    case 8:
    case 9:
    case 11:
    case 15:
    case 16:
    case 17:
      return true;
    default:
      return false;
  }
}

// The stops before the last have midpoints on both sides of the middle.
bool HasMidpointsOnBothSides(const RUV_FOUNTAINFILL& fountain) {
  // The last stop is left out, as no blend starts from it; with fewer than two stops the answer is
  // false. Midpoints 30 and 70 give 0.3 and 0.7 and so true, while 30 and 50 give false, because
  // 0.5 lies within the tolerance.
  bool below = false, above = false;
  for (int32_t i = 0; i + 1 < fountain.GetNumColors(); ++i) {
    const double mid = fountain.colors[i].midpoint / 100.0;
    if (mid < 0.5 - ZuvMath::kMatrixTolerance) below = true;
    if (mid > 0.5 + ZuvMath::kMatrixTolerance) above = true;
  }
  return below && above;
}

struct Levels {
  int level;
  bool transparency;
};

// Both values come from the one PDF version of the settings and are passed down, so a lens and the
// fill inside it are judged by the same limits.
Levels LevelsOf(const IPDFSettings& settings) {
  const PDFVersion version = PDFVersionOf(settings);
  return {GetCompatibilityLevel(version), AllowsTransparency(version)};
}

// Answers 1 for a fill the export takes and 0 for one it refuses. No fill at all counts as taken,
// which also lets a lens without a fill pass.
int32_t FillTaken(const RUV_FILL* fill, const IPDFSettings& settings, const Levels& levels,
                  const WPDFHostCallbacks* callbacks) {
  if (fill == nullptr) return 1;
  const bool asBitmaps = settings.GetFillsAsBitmaps();
  switch (fill->type) {
    case RUV_FILL::kNone:
    case RUV_FILL::kUniform:
      return 1;
    case RUV_FILL::kFountain: {
      const RUV_FOUNTAINFILL* f = fill->fountain;
      if (f == nullptr) return 0;
      // Only 0 or 256 steps at level 1 or more get this test, where any one of the listed features
      // refuses the fill. Other step counts fall through to the narrower test below.
      if (levels.level >= 1 && (f->steps == 0 || f->steps == 256)) {
        const bool refused = f->HasHSBBlends() ||
                             std::fabs(f->acceleration) > ZuvMath::kMatrixTolerance ||
                             f->type == RUV_FOUNTAINFILL::kConical || f->spreadMethod != 0 ||
                             f->blendRateMethod != 0 || HasMidpointsOnBothSides(*f);
        return refused ? 0 : 1;
      }
      // A linear fountain of 64 steps is taken here when it has no overprint and spread method 0;
      // every other type with 64 steps is refused.
      return f->type == RUV_FOUNTAINFILL::kLinear && f->screen.overprint == 0 &&
                     f->spreadMethod == 0
                 ? 1
                 : 0;
    }
    case RUV_FILL::kTwoColorPattern:
    case RUV_FILL::kFullColorPattern:
    case RUV_FILL::kVectorPattern:
    case RUV_FILL::kTexturePattern:
      // A missing pattern or any flag refuses the fill before the bitmap setting is looked at.
      if (fill->pattern == nullptr || fill->pattern->flags != 0) return 0;
      return asBitmaps ? 0 : 1;
    case RUV_FILL::kPostScriptPattern:
      // The transparency check comes last, so it is made only for a pattern that has passed these
      // tests.
      if (fill->pattern == nullptr || fill->pattern->flags != 0 || asBitmaps) return 0;
      // Every known version, PDF/A-1b among them, has a level of 1 or more.
      if (levels.level >= 1 && GFXIsVectorPatternTransparent(fill, callbacks)) return 0;
      return 1;
    default:
      return 0;
  }
}

int32_t OutlineTaken(const RUV_OUTLINE* outline) {
  if (outline == nullptr) return 1;
  // Arrows and join options refuse the outline whatever its type, even one of type kNoOutline.
  if (outline->startArrow != 0 || outline->endArrow != 0 || outline->joinOptions != 0) return 0;
  switch (outline->GetType()) {
    case RUV_OUTLINE::kNoOutline:
    case RUV_OUTLINE::kSolid:
      return 1;
    case RUV_OUTLINE::kDashed:
      // Plain dashes are taken; adjusted dashes, or a dot-dash pattern with a zero dot, are not.
      return outline->IsDashAdjusted() || RuvDotDashWithZeroDot(*outline) ? 0 : 1;
    default:
      return 0;
  }
}

// Unlike a missing fill or outline, a missing lens is refused. The fill inside must pass FillTaken
// too, so a conical fountain refuses the lens even when its blend mode is written.
int32_t LensTaken(const RUV_LENS* lens, const IPDFSettings& settings, const Levels& levels,
                  const WPDFHostCallbacks* callbacks) {
  if (lens == nullptr) return 0;
  return levels.transparency && lens->type == RUV_LENS::kTransparency &&
                 IsWrittenBlendMode(lens->blendMode) &&
                 FillTaken(lens->fill, settings, levels, callbacks) == 1
             ? 1
             : 0;
}

// Pixels across a length at dpi, rounded half up, plus one.
int32_t PixelsAcross(int64_t length, double dpi) {
  // The sign is dropped, so the direction of the rectangle does not matter. One inch at 300 dpi
  // gives 300 + 1 = 301 pixels, and a length of zero still gives 1.
  return static_cast<int32_t>(
             std::floor(std::llabs(length) * dpi / ZuvMath::kHostUnitsPerInch + 0.5)) +
         1;
}

// The image type picks which setting applies. The answer is 0 when there is no image, the type is
// not listed or that setting is switched off.
int32_t ImageResolution(const UDIIMG* image, const IPDFSettings& settings) {
  if (image == nullptr) return 0;
  switch (UDIIMGGetImageType(image)) {
    case 1:
    case 3:
    case 12:
    case 13:
      return settings.GetPDFColor() ? static_cast<int32_t>(settings.GetPDFColorValue()) : 0;
    case 5:
    case 14:
      return settings.GetGrayScale() ? static_cast<int32_t>(settings.GetGrayScaleValue()) : 0;
    case 6:
      return settings.GetMonoChrome() ? static_cast<int32_t>(settings.GetMonoValue()) : 0;
    default:
      return 0;
  }
}

}  // namespace

// The code decides what data points to: a fill, an outline, a lens, an int32_t or UTF-16 text. A
// wrong pairing is not noticed, as the pointer is simply cast. A cancelled export and unknown
// codes answer 0.
int32_t WPDFDocument::QueryCapability(int32_t code, void* data) {
  using namespace PortCapability;
  IPDFSettings* settings = &Settings();
  if (cancelled || code < kFirst || code > kLast) return 0;
  const Levels levels = LevelsOf(*settings);
  switch (code) {
    case kAlwaysTaken2:
    case kAlwaysTaken5:
    case kAlwaysTaken9:
    case kAlwaysTaken15:
    case kAlwaysTaken20:
    case kAlwaysTaken24:
    case kAlwaysTaken26:
    case kAlwaysTaken27:
    case kAlwaysTaken29:
    case kAlwaysTaken32:
    case kAlwaysTaken33:
    case kAlwaysTaken34:
      return 1;
    case kFill:
      return FillTaken(static_cast<const RUV_FILL*>(data), *settings, levels, hostCallbacks);
    case kText6:
    case kText7:
    case kText8:
    case kText49:
      return settings->GetTextAsCurves() ? 0 : 1;
    case kFillsAsBitmaps:
      return settings->GetFillsAsBitmaps() ? 1 : 0;
    case kOutline:
      return OutlineTaken(static_cast<const RUV_OUTLINE*>(data));
    case kTransparency18:
    case kTransparency25:
    case kTransparency35:
    case kTransparency51:
    case kTransparency53:
      return levels.transparency ? 1 : 0;
    case kKind: {
      const auto* kind = static_cast<const int32_t*>(data);
      return kind != nullptr && (*kind == 3 || *kind == 10) ? 1 : 0;
    }
    case kTransparencyLens:
    case kLens:
      return LensTaken(static_cast<const RUV_LENS*>(data), *settings, levels, hostCallbacks);
    case kVectorFill31:
      return levels.level >= 1 && !settings->GetFillsAsBitmaps() ? 1 : 0;
    case kSpotColors:
      // Spot colors are taken only while the settings leave them unconverted, which is the value
      // 0.
      return levels.level >= 1 && settings->GetConvertSpotColorTo() == 0 ? 1 : 0;
    case kBlendMode: {
      const auto* mode = static_cast<const int32_t*>(data);
      // The sense is the reverse of LensTaken: a written mode such as 7 answers 0 and an unlisted
      // one such as 3 answers 1. Without a mode, or without transparency in the PDF version, the
      // answer is 1.
      if (mode == nullptr || !levels.transparency) return 1;
      return IsWrittenBlendMode(*mode) ? 0 : 1;
    }
    case k3DData: {
      const auto* text = static_cast<const char16_t*>(data);
      // The name is looked at only from level 5 on; below it all 3D data is refused.
      if (text == nullptr || levels.level < 5) return 0;
      return DataKindOfName(text) != ThreeDDataKind::kNone ? 1 : 0;
    }
    default:
      return 0;
  }
}

// Some codes give their answer as the return value. Others store it through out and return 1, or
// return 0 and leave out untouched, so callers must check the result before reading it.
int32_t WPDFDocument::GetDeviceInfo(int32_t code, void* out, void* in) {
  using namespace PortDeviceInfo;
  IPDFSettings* settings = &Settings();
  if (cancelled || code < kFirst || code > kLast) return 0;
  // Answers 1 only while no host callback is running, as counted by hostCallbackDepth.
  if (code == kTopLevel) return hostCallbackDepth <= 0 ? 1 : 0;
  if (code == kHostCallbacks) {
    if (out == nullptr || hostCallbacks == nullptr) return 0;
    // The whole table is copied, so out must have room for a full WPDFHostCallbacks.
    std::memcpy(out, hostCallbacks, sizeof(WPDFHostCallbacks));
    return 1;
  }
  switch (code) {
    case kFountainSteps:
      return settings->GetFountainSteps();
    case kFixed2:
    case kFixed7:
      return 2;
    case kFixed3:
      return 6;
    case kFillsAsBitmaps:
      return settings->GetFillsAsBitmaps() ? 1 : 0;
    case kFixed8:
    case kFixed13:
    case kFixed15:
    case kFixed20:
      return 1;
    // The result is two int32_t values, width then height, so out must have room for both.
    case kRasterSize: {
      const auto* rect = static_cast<const tagRECT*>(in);
      auto* pixels = static_cast<int32_t*>(out);
      if (!settings->GetPDFColor() || rect == nullptr || pixels == nullptr) return 0;
      const double dpi = settings->GetPDFColorValue();
      // Widened to 64 bits before subtracting, because the edges of a rectangle may lie further
      // apart than an int32_t can hold.
      pixels[0] = PixelsAcross(int64_t{rect->right} - rect->left, dpi);
      pixels[1] = PixelsAcross(int64_t{rect->top} - rect->bottom, dpi);
      return 1;
    }
    case kCMYKOutput: {
      const int32_t colors = settings->GetObjectColors();
      // Value 1 alone is enough, while 3 depends on the blending model of the color context.
      return colors == 1 || (colors == 3 && settings->GetColorContext().GetBlendingColorModel() ==
                                                ColorSystem::ColorModel::CMYK)
                 ? 1
                 : 0;
    }
    case kImageResolution:
      return ImageResolution(static_cast<const UDIIMG*>(in), *settings);
    case kPreserveDocument:
      return settings->GetPreserveDocument() ? 1 : 0;
    case kAlwaysOverprintBlack:
      return settings->GetAlwaysOverprintBlack() ? 1 : 0;
    case kOverprintBlackLimit:
      if (!settings->GetAlwaysOverprintBlack() || out == nullptr) return 0;
      *static_cast<int32_t*>(out) = settings->GetOverprintBlackLimit();
      return 1;
    case kOutputColorContext:
      // The caller receives a pointer to the settings' own object, not a copy, and must not free
      // it.
      if (out == nullptr) return 0;
      *static_cast<const ColorSystem::ColorContext**>(out) = &settings->GetOutputColorContext();
      return 1;
    case kColorConverter:
      // This is an assignment to a shared_ptr, so out must point to one already constructed; the
      // caller then shares ownership of the converter.
      if (out == nullptr || !colorConverter) return 0;
      *static_cast<std::shared_ptr<ColorSystem::ColorConverter>*>(out) = colorConverter;
      return 1;
    case kProofColorSettings:
      if (!settings->GetUseProofColorSettings() || out == nullptr) return 0;
      *static_cast<const ColorSystem::ProofColorSettings**>(out) =
          settings->GetProofColorSettings();
      return 1;
    case kProtectedTextAsCurves:
      // Both settings are needed: without embedded fonts the answer is 0 whatever the second one
      // says.
      return settings->GetEmbedFonts() && settings->GetProtectedTextAsCurves() ? 1 : 0;
    default:
      return 0;
  }
}

}  // namespace pympdf
