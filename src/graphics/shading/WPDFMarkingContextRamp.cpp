// A linear fountain of few steps, or one for a PDF version without
// shadings, as an inline image one pixel high: a pixel a step, stretched
// along the fountain's axis inside the shape's clip, with the first and
// the last colour padded out beyond the ends.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "graphics/WPDFMarkingContext.h"
#include "graphics/color/ExportColorContext.h"
#include "graphics/color/WPDFDefaultColorSpaces.h"
#include "graphics/shading/ObjectColorsScope.h"
#include "host/color/InterColorSpecs.h"
#include "host/color/WClrConvert.h"
#include "host/port/FountainFillParams.h"
#include "host/port/ZuvMath.h"
#include "host/port/ZuvMatrix.h"
#include "pdf/document/WPDFResources.h"
#include "pdf/filters/ASCII85Encoder.h"
#include "pympdf/IPDFSettings.h"

namespace pympdf {

namespace {

// A ramp finer than this shows no more steps than a smooth shading would;
// the bound keeps a setting read from a file from sizing the image.
constexpr int32_t kMaxSteps = 1024;
constexpr int32_t kDefaultSteps = 256;

// The end of an encoder chain that keeps what it is given.
class TextSink : public EncoderStage {
 public:
  bool Write(std::span<const uint8_t> data) override {
    text.append(reinterpret_cast<const char*>(data.data()), data.size());
    return true;
  }
  bool Finish() override { return true; }
  std::string text;
};

}  // namespace

bool WPDFMarkingContext::FillLinearFountainAsImage(const RUV_FOUNTAINFILL* fountain,
                                                   const WPDFShapeRecord* record,
                                                   const tagRECT* bounds) {
  if (fountain == nullptr || record == nullptr || bounds == nullptr ||
      fountain->GetType() != RUV_FOUNTAINFILL::kLinear || fountain->GetNumColors() == 0)
    return false;
  const IPDFSettings& settings = Document()->Settings();
  const ObjectColorsScope scope(*Document(), ChooseFountainColorModel(fountain, OutputModel::kRGB));
  const int32_t objectColors = settings.GetObjectColors();
  if (objectColors != OutputModel::kRGB && objectColors != OutputModel::kCMYK &&
      objectColors != OutputModel::kGray)
    return false;

  int32_t steps = fountain->GetNumSteps();
  if (steps <= 0) steps = settings.GetFountainSteps();
  if (steps <= 0) steps = kDefaultSteps;
  steps = std::min(steps, kMaxSteps);

  const double frame[4] = {double(bounds->left), double(bounds->top), double(bounds->right),
                           double(bounds->bottom)};
  LinearFillParams p;
  if (!GetLinearFillParams(*fountain, frame, p) || !(p.length > 0)) return false;
  const double diagonal = std::hypot(p.boxWidth, p.boxHeight);

  // The image's unit square over the axis: its start to L beyond, D to
  // either side.
  const bool host = record->coordinates == PathCoordinates::kHost;
  const double ox = host ? origin_.left : 0.0, oy = host ? origin_.bottom : 0.0;
  const double c = std::cos(p.angle), s = std::sin(p.angle);
  MATRIX m{{p.length * c, -2 * diagonal * s, diagonal * s + p.startX - ox, p.length * s,
            2 * diagonal * c, -diagonal * c + p.startY - oy}};
  if (host)
    for (double& value : m.m) value *= ZuvMath::kPointsPerInch / ZuvMath::kHostUnitsPerInch;
  if (!ZuvMath::IsFinite(m)) return false;

  const ColorSystem::ColorContext& cc = GetColorContext(*document_);
  std::vector<RUV_FOUNTAINCOLOR> stops(fountain->colors,
                                       fountain->colors + fountain->GetNumColors());
  if (objectColors == OutputModel::kCMYK &&
      std::ranges::any_of(stops, [](const RUV_FOUNTAINCOLOR& stop) {
        const uint16_t type = stop.color.GetType();
        return type != CLR_COLORSPEC::kCMYKPercent && type != CLR_COLORSPEC::kCMYK255 && type != 17;
      }))
    for (RUV_FOUNTAINCOLOR& stop : stops) {
      const CLR_COLORSPEC in = stop.color;
      WClrConvert::ConvertColorSpec(stop.color, CLR_COLORSPEC::kCMYKPercent, in, cc);
    }
  const std::vector<CLR_COLORSPEC> ramp =
      KemMakeInterColorSpecs(stops, steps, cc, DeviceNBlend::kConvert, fountain->HasHSBBlends());
  if (ramp.size() != static_cast<size_t>(steps)) return false;

  std::vector<uint8_t> pixels;
  for (const CLR_COLORSPEC& step : ramp) {
    CLR_COLORSPEC out;
    ConvertColor(out, step);
    const uint8_t* v = out.components;
    if (objectColors == OutputModel::kRGB) {
      pixels.insert(pixels.end(), v, v + 3);
    } else if (objectColors == OutputModel::kCMYK) {
      const double scale = out.GetType() == CLR_COLORSPEC::kCMYK255 ? 255.0 : 100.0;
      for (int i = 0; i < 4; ++i)
        pixels.push_back(static_cast<uint8_t>(std::min(1.0, v[i] / scale) * 255.0));
    } else {
      pixels.push_back(out.GetGray());
    }
  }
  // The image's own ASCII85 when the content stream has no filter that
  // would carry its bytes, unless the output may be binary.
  const bool ascii85 = GetCompression() == Compression::None &&
                       GetAsciiStage() == AsciiStage::None && !IsDctFilter() && !IsJpxFilter() &&
                       settings.GetPortability() != 1;
  std::string data(pixels.begin(), pixels.end());
  if (ascii85) {
    TextSink sink;
    ASCII85Encoder encoder(sink);
    if (!encoder.Write(pixels) || !encoder.Finish()) return false;
    data = std::move(sink.text);
  }

  static constexpr const char* kSpaces[] = {"/RGB", "/CMYK", "/G"};
  static constexpr DefaultColorSpace kKinds[] = {DefaultColorSpace::kRGB, DefaultColorSpace::kCMYK,
                                                 DefaultColorSpace::kGray};
  if (resources_ != nullptr)
    WPDFDefaultColorSpaces::Ensure(*resources_, *document_, kKinds[objectColors]);

  const double pad = steps * diagonal / p.length + 0.1;
  bool ok = SaveState();
  ok &= WriteFountainClip(*record);
  if (!ZuvMath::IsIdentity(m)) ok &= ConcatMatrix(m);
  ok &= SetColor(&ramp.front(), true);
  ok &= operators_.Rectangle(0.1, 0, -pad, 1);
  ok &= operators_.Paint(PathPaint::kFill, FillRule::kNonZero);
  ok &= SetColor(&ramp.back(), true);
  ok &= operators_.Rectangle(0.9, 0, pad, 1);
  ok &= operators_.Paint(PathPaint::kFill, FillRule::kNonZero);
  ok &= operators_.BeginInlineImage(steps, 1, kSpaces[objectColors], ascii85);
  ok &= Write(data);
  ok &= operators_.EndInlineImage();
  ok &= RestoreState();
  if (resources_ != nullptr) resources_->AddProcSet(u"/ImageC");
  return ok;
}

}  // namespace pympdf
