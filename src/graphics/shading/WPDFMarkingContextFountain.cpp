// Fountain fills as smooth shadings: linear and radial fountains as axial
// and radial shadings, conical and square ones as fixed meshes, the colour
// ramp one stitching function of a piece for each pair of stops. The
// shading is built whole before the content stream sees any of it, so a
// fill that cannot be made leaves nothing behind.

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "fonts/WPDFTextLayout.h"
#include "graphics/WPDFMarkingContext.h"
#include "graphics/color/ExportColorContext.h"
#include "graphics/color/WPDFDefaultColorSpaces.h"
#include "graphics/color/WPDFSpotColorSpaces.h"
#include "graphics/function/WPDFFunctionType2.h"
#include "graphics/function/WPDFFunctionType3.h"
#include "graphics/shading/ObjectColorsScope.h"
#include "graphics/shading/WPDFShading.h"
#include "graphics/shading/WPDFShadingResource.h"
#include "graphics/shading/WPDFShadingStream.h"
#include "host/color/ColorsAreSimilar.h"
#include "host/color/InterColorSpecs.h"
#include "host/color/WClrConvert.h"
#include "host/port/FountainFillParams.h"
#include "host/port/ZuvMath.h"
#include "host/port/ZuvMatrix.h"
#include "pdf/syntax/PrintfFormat.h"
#include "pympdf/IPDFSettings.h"

namespace pympdf {

namespace {

using ZuvMath::kMatrixTolerance;
using ZuvMath::ToPoints;

// The host's further process model, written as CMYK.
constexpr uint16_t kOtherProcess = 17;

bool IsCMYKType(uint16_t type) {
  return type == CLR_COLORSPEC::kCMYKPercent || type == CLR_COLORSPEC::kCMYK255 ||
         type == kOtherProcess;
}

// One piece of the ramp: from one colour to the next, half way at the
// midpoint, starting at the bound.
struct Piece {
  CLR_COLORSPEC from, to;
  double midpoint = 0.5;
  double bound = 0;
};

// A fountain that is tints of one ink: every stop the same spot colour,
// each blending straight to the next.
bool IsSingleSpot(std::span<const RUV_FOUNTAINCOLOR> stops) {
  if (stops.empty() || !stops[0].color.IsSpot()) return false;
  for (size_t i = 1; i < stops.size(); ++i) {
    if (!stops[i].color.IsSpot() || stops[i - 1].blend != RUV_FOUNTAINCOLOR::kDirectBlend)
      return false;
    CLR_COLORSPEC same = stops[i].color;
    same.SetDensity(stops[0].color.GetDensity());
    if (same != stops[0].color) return false;
  }
  return true;
}

// The plates of a fountain's inks: a plate for each spot ink, the plates of
// each DeviceN colour, and the four process plates for a process colour,
// each once, in the order the colours name them.
WClrColorSpaceDeviceN FountainPlates(std::span<const CLR_COLORSPEC> colors) {
  WClrColorSpaceDeviceN plates;
  auto add = [&](const WClrColorSpaceDeviceN::Plate& plate) {
    for (size_t i = 0; i < plates.GetPlateCount(); ++i) {
      const WClrColorSpaceDeviceN::Plate& listed = plates.GetPlate(i);
      if (listed.type == plate.type && (plate.type != WClrColorSpaceDeviceN::kSpotPlate ||
                                        ColorsAreSimilar(listed.color, plate.color)))
        return;
    }
    plates.AddPlate(plate.type, plate.color);
  };
  bool process = false;
  for (const CLR_COLORSPEC& color : colors) {
    if (const WClrColorDeviceN* deviceN = color.GetDeviceN()) {
      const WClrColorSpaceDeviceN& own = deviceN->GetPlates();
      for (size_t i = 0; i < own.GetPlateCount(); ++i) add(own.GetPlate(i));
      if (own.GetProcessType() != WClrColorSpaceDeviceN::kNoProcess)
        plates.SetProcessType(own.GetProcessType());
    } else if (color.IsSpot()) {
      CLR_COLORSPEC ink = color;
      ink.SetDensity(100);
      add({WClrColorSpaceDeviceN::kSpotPlate, ink});
    } else {
      for (uint16_t type = WClrColorSpaceDeviceN::kCyan; type <= WClrColorSpaceDeviceN::kBlack;
           ++type)
        add({type, {}});
      process = true;
    }
  }
  if (process) plates.SetProcessType(WClrColorSpaceDeviceN::kCMYKProcess);
  return plates;
}

// A colour's values in the process model of the output, 0 to 1.
std::vector<double> ProcessValues(const CLR_COLORSPEC& c, int32_t objectColors) {
  switch (objectColors) {
    case OutputModel::kRGB:
      return {c.components[0] / 255.0, c.components[1] / 255.0, c.components[2] / 255.0};
    case OutputModel::kCMYK: {
      const double scale = c.GetType() == CLR_COLORSPEC::kCMYK255 ? 255.0 : 100.0;
      return {c.components[0] / scale, c.components[1] / scale, c.components[2] / scale,
              c.components[3] / scale};
    }
    case OutputModel::kGray:
      return {c.GetGray() / 255.0};
    default:
      return {};
  }
}

}  // namespace

int32_t WPDFMarkingContext::ChooseFountainColorModel(const RUV_FOUNTAINFILL* fountain,
                                                     int32_t defaultModel) {
  if (fountain == nullptr || fountain->GetNumColors() == 0) return defaultModel;
  bool gray = false;
  for (int32_t i = 0; i < fountain->GetNumColors(); ++i) {
    const uint16_t type = fountain->GetColor(i).GetType();
    if (IsCMYKType(type)) return OutputModel::kCMYK;
    if (type == CLR_COLORSPEC::kRGB) return OutputModel::kRGB;
    if (type != CLR_COLORSPEC::kGray) return defaultModel;
    gray = true;
  }
  return gray ? OutputModel::kGray : defaultModel;
}

bool WPDFMarkingContext::WriteFountainClip(const WPDFShapeRecord& record) {
  WPDFShapeRecord clip = record;
  // Neither filled nor stroked: the path ends with "n", text is set in
  // the clip-only mode. The pieces of a shape clip together, as one path.
  clip.fill = nullptr;
  clip.outline = nullptr;
  clip.use = PathUse::kClip;
  clip.pieces = PiecePainting::kTogether;
  bool ok = WriteGeometry(clip, nullptr);
  return ok & CloseTextObject();
}

bool WPDFMarkingContext::FillFountainUniformly(const RUV_FOUNTAINFILL& fountain,
                                               const WPDFShapeRecord& record) {
  if (fountain.GetNumColors() == 0) return true;
  const RUV_FILL flat = RUV_FILL::Uniform(fountain.GetColor(0));
  WPDFShapeRecord shape = record;
  shape.fill = &flat;
  shape.outline = nullptr;
  shape.use = PathUse::kPaint;
  bool ok = SaveState();
  ok &= SetColor(&flat.color, true);
  ok &= WriteGeometry(shape, nullptr);
  return ok & RestoreState();
}

bool WPDFMarkingContext::WriteFountainMarkedContent(const RUV_FOUNTAINFILL& fountain,
                                                    const tagRECT& bounds) {
  const uint16_t type = fountain.GetType();
  bool ok = true;
  if (type == RUV_FOUNTAINFILL::kConical || type == RUV_FOUNTAINFILL::kSquare) {
    const double frame[4] = {double(bounds.left), double(bounds.top), double(bounds.right),
                             double(bounds.bottom)};
    PlanarFillParams p;
    if (GetPlanarFillParams(fountain, frame, p)) {
      const bool conical = type == RUV_FOUNTAINFILL::kConical;
      const double points[6] = {p.centerX, p.centerY, p.x1, p.y1, p.x2, p.y2};
      ok = operators_.BeginMarkedContent(conical ? "/ConicalFill" : "/SquareFill2") &&
           operators_.FountainGeometryMark(conical ? "/ConicalParam" : "/SquareParam2", points);
    }
  }
  if (ok && std::fabs(fountain.GetBlendRateAcceleration()) > kMatrixTolerance)
    ok = operators_.AccelerationMark(fountain.GetBlendRateAcceleration());
  return ok;
}

bool WPDFMarkingContext::FillFountainAsShading(const RUV_FOUNTAINFILL* fountain,
                                               const WPDFShapeRecord* record,
                                               const tagRECT* bounds) {
  if (fountain == nullptr || record == nullptr || bounds == nullptr || resources_ == nullptr)
    return false;
  const uint16_t type = fountain->GetType();
  if (type < RUV_FOUNTAINFILL::kLinear || type > RUV_FOUNTAINFILL::kSquare) return false;
  const int32_t n = fountain->GetNumColors();
  if (n < 2) return false;
  const std::span<const RUV_FOUNTAINCOLOR> stops(fountain->colors, static_cast<size_t>(n));

  const IPDFSettings& settings = Document()->Settings();
  const ObjectColorsScope scope(*Document(),
                                ChooseFountainColorModel(fountain, OutputModel::kCMYK));
  const int32_t objectColors = settings.GetObjectColors();
  const ColorSystem::ColorContext& cc = GetColorContext(*document_);

  // Inks kept as inks: tints of one spot ink in a Separation space, a mix
  // of inks (or an overprinting fountain kept as drawn) in a DeviceN space.
  bool deviceN = scope.WasNative() && settings.GetPreserveDocument() &&
                 fountain->GetScreenSpec().overprint != 0;
  bool singleSpot = false;
  if (settings.GetConvertSpotColorTo() == 0 && !deviceN) {
    singleSpot = IsSingleSpot(stops);
    if (!singleSpot)
      deviceN = std::ranges::any_of(stops, [](const RUV_FOUNTAINCOLOR& s) {
        return s.color.IsSpot() || s.color.GetType() == CLR_COLORSPEC::kDeviceN;
      });
  }
  if (!deviceN && !singleSpot && objectColors != OutputModel::kRGB &&
      objectColors != OutputModel::kCMYK && objectColors != OutputModel::kGray)
    return false;

  // The stops as the ramp's colours are taken from.
  std::vector<RUV_FOUNTAINCOLOR> converted(stops.begin(), stops.end());
  auto convertStops = [&](auto needs) {
    for (RUV_FOUNTAINCOLOR& stop : converted)
      if (needs(stop.color)) {
        const CLR_COLORSPEC in = stop.color;
        WClrConvert::ConvertColorSpec(stop.color, CLR_COLORSPEC::kCMYKPercent, in, cc);
      }
  };
  if (deviceN)
    convertStops([](const CLR_COLORSPEC& c) {
      return !c.IsSpot() && c.GetType() != CLR_COLORSPEC::kCMYKPercent &&
             c.GetType() != CLR_COLORSPEC::kDeviceN;
    });
  else if (!singleSpot && objectColors == OutputModel::kCMYK &&
           std::ranges::any_of(
               stops, [](const RUV_FOUNTAINCOLOR& s) { return !IsCMYKType(s.color.GetType()); }))
    convertStops([](const CLR_COLORSPEC&) { return true; });

  std::vector<CLR_COLORSPEC> colors;
  const bool hsb = fountain->HasHSBBlends();
  const bool threeTints = singleSpot && hsb && n == 2;
  if (threeTints) {
    CLR_COLORSPEC middle = stops[0].color;
    middle.SetDensity(
        static_cast<uint16_t>((stops[0].color.GetDensity() + stops[1].color.GetDensity()) / 2));
    colors = {stops[0].color, middle, stops[1].color};
  } else if (hsb) {
    const bool keepDeviceN = deviceN && stops.front().color.GetType() == CLR_COLORSPEC::kDeviceN &&
                             stops.back().color.GetType() == CLR_COLORSPEC::kDeviceN;
    colors = KemMakeInterColorSpecs(converted, n, cc,
                                    keepDeviceN ? DeviceNBlend::kKeep : DeviceNBlend::kConvert);
  } else {
    for (const RUV_FOUNTAINCOLOR& stop : converted) colors.push_back(stop.color);
  }
  if (colors.size() < 2) return false;

  // The pieces, at positions read from 0 to 100, each no earlier than the
  // one before, so that the bounds rise as a stitching function needs.
  std::vector<double> positions;
  for (const RUV_FOUNTAINCOLOR& stop : stops) {
    const double p = std::clamp(stop.position, 0, 100) / 100.0;
    positions.push_back(positions.empty() ? p : std::max(p, positions.back()));
  }
  auto midpointOf = [&](size_t stop) {
    return std::clamp(stops[stop].midpoint / 100.0, 0.01, 0.99);
  };
  std::vector<Piece> pieces;
  if (threeTints) {
    const uint16_t rate = fountain->GetBlendRateValue() == 0 ? 1 : fountain->GetBlendRateValue();
    pieces.push_back({colors[0], colors[1], midpointOf(0), positions[0]});
    pieces.push_back({colors[1], colors[2], midpointOf(1), std::min(rate, uint16_t{100}) / 100.0});
  } else {
    for (size_t i = 1; i < colors.size(); ++i) {
      const RUV_FOUNTAINCOLOR& from = stops[i - 1];
      const bool plainEdge = from.blend == RUV_FOUNTAINCOLOR::kDirectBlend &&
                             std::fabs(from.midpoint / 100.0 - 0.5) <= kMatrixTolerance &&
                             positions[i - 1] == positions[i];
      // Stops at one place make a hard edge, not a piece; a ramp of
      // nothing else keeps its last pair.
      if (plainEdge && !(pieces.empty() && i + 1 == colors.size())) continue;
      pieces.push_back({colors[i - 1], colors[i], midpointOf(i - 1), positions[i - 1]});
    }
  }

  // The geometry, before anything is made.
  const double frame[4] = {double(bounds->left), double(bounds->top), double(bounds->right),
                           double(bounds->bottom)};
  const bool host = record->coordinates == PathCoordinates::kHost;
  const double ox = host ? origin_.left : 0.0, oy = host ? origin_.bottom : 0.0;
  LinearFillParams linear;
  PlanarFillParams planar;
  MATRIX placement;
  if (type == RUV_FOUNTAINFILL::kLinear) {
    if (!GetLinearFillParams(*fountain, frame, linear)) return false;
  } else {
    if (!GetPlanarFillParams(*fountain, frame, planar) || !(planar.a > 0)) return false;
    double ux = 0, uy = 0, vx = 0, vy = 0;
    ZuvMath::Radians::AngleToVector(planar.first.angle, planar.first.length, ux, uy);
    ZuvMath::Radians::AngleToVector(planar.second.angle, planar.second.length, vx, vy);
    placement = {{2 * ux, 2 * vx, planar.centerX - ox, 2 * uy, 2 * vy, planar.centerY - oy}};
    for (double& value : placement.m) value *= ZuvMath::kPointsPerInch / ZuvMath::kHostUnitsPerInch;
    if (!ZuvMath::IsFinite(placement)) return false;
  }

  // The shading.
  std::unique_ptr<WPDFObject> object;
  WPDFShadingBase* shading = nullptr;
  const uint32_t number = document_->NextObjectNumber();
  if (type == RUV_FOUNTAINFILL::kLinear || type == RUV_FOUNTAINFILL::kRadial) {
    auto dictionary = std::make_unique<WPDFShading>(document_, number);
    shading = &dictionary->shading;
    object = std::move(dictionary);
  } else {
    auto stream = std::make_unique<WPDFShadingStream>(document_, number);
    shading = &stream->shading;
    bool written = stream->PrepareData();
    written &= type == RUV_FOUNTAINFILL::kConical ? stream->WriteConicalPatches()
                                                  : stream->WriteSquareTriangles();
    // Finished and parked now, so that the shading can be listed as soon
    // as it is painted.
    if (!written || !stream->FinishData() || !stream->Park()) return false;
    object = std::move(stream);
  }
  auto function = std::make_unique<WPDFFunctionType3>(document_, document_->NextObjectNumber());
  bool inverted = type == RUV_FOUNTAINFILL::kRadial;
  const WPDFLensState& lens = document_->LensState();
  if (record->patternRelative && lens.first >= lens.second - kMatrixTolerance) inverted = !inverted;
  function->direction = inverted ? 1 : 0;
  switch (type) {
    case RUV_FOUNTAINFILL::kLinear:
      shading->type = ShadingType::kAxial;
      shading->x0 = ToPoints(linear.startX - ox);
      shading->y0 = ToPoints(linear.startY - oy);
      shading->x1 = ToPoints(linear.endX - ox);
      shading->y1 = ToPoints(linear.endY - oy);
      break;
    case RUV_FOUNTAINFILL::kRadial:
      shading->type = ShadingType::kRadial;
      shading->r1 = 0.5;
      break;
    case RUV_FOUNTAINFILL::kConical: {
      shading->type = ShadingType::kCoons;
      const double k = std::max(1.0, std::round(planar.b / planar.a));
      shading->decodeX[0] = shading->decodeY[0] = -k;
      shading->decodeX[1] = shading->decodeY[1] = k;
      break;
    }
    default:
      shading->type = ShadingType::kTriangles;
      break;
  }

  // The colour space, and each piece's values in it.
  const WPDFColorSpaceDeviceNResource* plates = nullptr;
  if (deviceN) {
    plates =
        WPDFSpotColorSpaces::AddDeviceNColorSpace(*resources_, *document_, FountainPlates(colors));
    if (plates == nullptr) return false;
    shading->colorSpace = plates->Space();
    shading->model = ShadingColorModel::kDeviceN;
  } else if (singleSpot) {
    CLR_COLORSPEC ink = stops[0].color;
    ink.SetDensity(100);
    WPDFColorSpaceSepResource* separation =
        WPDFSpotColorSpaces::AddSeparation(*resources_, *document_, ink);
    if (separation == nullptr) return false;
    CLR_COLORSPEC alternate;
    ConvertSpotColor(alternate, ink);
    separation->SetAlternate(alternate, *resources_);
    shading->colorSpace = separation->Space();
    shading->model = ShadingColorModel::kSeparation;
  } else if (!shading->UseProcessSpace(objectColors, *resources_, *document_)) {
    return false;
  }
  if (!shading->IsWhole()) return false;

  // The pieces: one exponential function each. With any midpoint short of
  // the middle, every piece runs backwards, its exponent from the far end.
  const bool reverse = std::ranges::any_of(stops, [](const RUV_FOUNTAINCOLOR& s) {
    return s.midpoint / 100.0 < 0.5 - kMatrixTolerance;
  });
  bool first = true;
  for (const Piece& piece : pieces) {
    auto sub = std::make_unique<WPDFFunctionType2>(document_, document_->NextObjectNumber());
    const double x = reverse ? 1 - piece.midpoint : piece.midpoint;
    sub->reversed = reverse;
    sub->exponent = std::log2(1 / (1 - x));
    if (deviceN) {
      sub->c0 = WClrConvert::SplitDeviceN(piece.from, cc, plates->Plates());
      sub->c1 = WClrConvert::SplitDeviceN(piece.to, cc, plates->Plates());
    } else if (singleSpot) {
      sub->c0 = {std::min<uint16_t>(piece.from.GetDensity(), 100) / 100.0};
      sub->c1 = {std::min<uint16_t>(piece.to.GetDensity(), 100) / 100.0};
    } else {
      CLR_COLORSPEC a, b;
      ConvertColor(a, piece.from);
      ConvertColor(b, piece.to);
      sub->c0 = ProcessValues(a, objectColors);
      sub->c1 = ProcessValues(b, objectColors);
    }
    // A stitching function has a bound between each two pieces: the first
    // piece, which starts the domain, has none.
    function->AddFunction(std::move(sub), first ? std::nullopt : std::optional(piece.bound),
                          type == RUV_FOUNTAINFILL::kRadial);
    first = false;
  }
  if (function->Functions().empty()) return false;
  shading->function = std::move(function);

  // The content: the shape's clip, for a square its first colour behind,
  // the placement, and the shading painted.
  const std::string name = FormatText("/Sh%i", number);
  const bool mesh = type == RUV_FOUNTAINFILL::kConical || type == RUV_FOUNTAINFILL::kSquare;
  bool ok = SaveState();
  ok &= WriteFountainClip(*record);
  if (type == RUV_FOUNTAINFILL::kSquare) {
    ok &= SetColor(&colors[0], true);
    ok &= operators_.Rectangle(ToPoints(bounds->left - ox), ToPoints(bounds->bottom - oy),
                               ToPoints(double(bounds->right) - bounds->left),
                               ToPoints(double(bounds->top) - bounds->bottom));
    ok &= operators_.Paint(PathPaint::kFill, FillRule::kNonZero);
  }
  if (type != RUV_FOUNTAINFILL::kLinear && !ZuvMath::IsIdentity(placement))
    ok &= ConcatMatrix(placement);
  ok &= WriteFountainMarkedContent(*fountain, *bounds);
  ok &= operators_.PaintShading(name);
  if (mesh) ok &= operators_.EndMarkedContent();
  ok &= RestoreState();
  if (!ok) return false;
  return WPDFShadingResource::Add(*resources_, std::move(object)) != nullptr;
}

}  // namespace pympdf
