/*
 * Samples a fountain at evenly spaced points from 0 to 100. For each point between two stops, the
 * distance from the first becomes a fraction, is bent by the midpoint and goes to Mix with both
 * colours. Mix tries the hue path, then tints of one spot ink, then DeviceN on equal plates, and
 * last a blend by component in one common model. That order matters, since the last branch would
 * turn spot and DeviceN inks into process colours.
 */
#include "host/color/InterColorSpecs.h"

#include <algorithm>
#include <cmath>

#include "host/color/ColorsAreSimilar.h"
#include "host/color/WClrConvert.h"
#include "pympdf/DeviceNColor.h"

namespace pympdf {

namespace {

// The host's further process model, read as CMYK.
constexpr uint16_t kOtherProcess = 17;

bool IsCMYK(uint16_t type) {
  return type == CLR_COLORSPEC::kCMYKPercent || type == CLR_COLORSPEC::kCMYK255 ||
         type == kOtherProcess;
}

uint8_t Lerp(double a, double b, double t) {
  // Rounds before the narrowing cast: half way from 0 to 255 is 127.5, which becomes 128.
  return static_cast<uint8_t>(std::clamp(std::lround(a + (b - a) * t), 0L, 255L));
}

struct Hsv {
  double h = 0, s = 0, v = 0;  // h in degrees, s and v 0 to 1
};

Hsv ToHsv(const CLR_COLORSPEC& rgb) {
  const double r = rgb.components[0] / 255.0, g = rgb.components[1] / 255.0,
               b = rgb.components[2] / 255.0;
  const double max = std::max({r, g, b}), min = std::min({r, g, b}), d = max - min;
  // Black has a max of 0, so its saturation is set to 0 instead of dividing by zero. Grays keep
  // hue 0.
  Hsv out{0, max > 0 ? d / max : 0, max};
  if (d > 0) {
    // Adding 6 keeps the hue from going negative: for (255, 0, 255), (0 - 1) / 1 + 6 is 5, which
    // gives 300 degrees.
    if (max == r) out.h = 60 * std::fmod((g - b) / d + 6, 6);
    else if (max == g) out.h = 60 * ((b - r) / d + 2);
    else out.h = 60 * ((r - g) / d + 4);
  }
  return out;
}

CLR_COLORSPEC FromHsv(const Hsv& c) {
  // A blended hue may lie outside 0 to 360, so it is wrapped first: -30 becomes 330, and 330 / 60
  // is 5.5, which falls in the default sector.
  const double h = std::fmod(std::fmod(c.h, 360) + 360, 360) / 60;
  const double chroma = c.v * c.s, x = chroma * (1 - std::fabs(std::fmod(h, 2) - 1));
  double r = 0, g = 0, b = 0;
  switch (static_cast<int>(h)) {
    case 0:
      r = chroma, g = x;
      break;
    case 1:
      r = x, g = chroma;
      break;
    case 2:
      g = chroma, b = x;
      break;
    case 3:
      g = x, b = chroma;
      break;
    case 4:
      r = x, b = chroma;
      break;
    default:
      r = chroma, b = x;
      break;
  }
  // The sectors give channels that start at 0; adding m lifts the largest to v.
  const double m = c.v - chroma;
  return CLR_COLORSPEC::MakeRGB(Lerp(0, 255, r + m), Lerp(0, 255, g + m), Lerp(0, 255, b + m));
}

CLR_COLORSPEC ThroughHue(const CLR_COLORSPEC& a, const CLR_COLORSPEC& b, double t, bool clockwise,
                         const ColorSystem::ColorContext& context) {
  // The hue is taken from RGB, so both colours are converted and the result is RGB whatever models
  // came in.
  CLR_COLORSPEC ra, rb;
  WClrConvert::ConvertColorSpec(ra, CLR_COLORSPEC::kRGB, a, context);
  WClrConvert::ConvertColorSpec(rb, CLR_COLORSPEC::kRGB, b, context);
  const Hsv ha = ToHsv(ra), hb = ToHsv(rb);
  double turn = hb.h - ha.h;  // degrees, the way round the blend goes
  // From hue 300 to hue 60 the difference is -240: clockwise makes it +120, passing through red,
  // and the other way keeps -240. Equal hues do not turn at all.
  if (clockwise && turn < 0) turn += 360;
  if (!clockwise && turn > 0) turn -= 360;
  return FromHsv({ha.h + turn * t, ha.s + (hb.s - ha.s) * t, ha.v + (hb.v - ha.v) * t});
}

CLR_COLORSPEC Mix(const CLR_COLORSPEC& a, const CLR_COLORSPEC& b, double t, uint16_t blend,
                  const ColorSystem::ColorContext& context, DeviceNBlend deviceN) {
  if (blend != RUV_FOUNTAINCOLOR::kDirectBlend)
    return ThroughHue(a, b, t, blend == RUV_FOUNTAINCOLOR::kHueClockwise, context);
  if (a.IsSpot() && b.IsSpot() && ColorsAreSimilar(a, b)) {
    // Starting from a keeps its ink, and only the density moves: 20 to 80 at t 0.25 gives 35.
    CLR_COLORSPEC tint = a;
    tint.SetDensity(
        static_cast<uint16_t>(std::lround(a.GetDensity() + (b.GetDensity() - a.GetDensity()) * t)));
    return tint;
  }
  const WClrColorDeviceN* na = a.GetDeviceN();
  const WClrColorDeviceN* nb = b.GetDeviceN();
  // The plates must be equal because values are paired by index. DeviceN colours that do not
  // qualify are blended as CMYK below.
  if (deviceN == DeviceNBlend::kKeep && na != nullptr && nb != nullptr &&
      na->GetPlates() == nb->GetPlates()) {
    std::vector<uint16_t> values;
    for (size_t i = 0; i < na->GetPlates().GetPlateCount(); ++i) {
      const double from = na->GetTint(i), to = nb->GetTint(i);
      // The two colours may have different divisors, so tints are blended and stored over 255: 0.2
      // to 0.6 at t 0.5 is 0.4, stored as 102.
      values.push_back(static_cast<uint16_t>(std::lround((from + (to - from) * t) * 255)));
    }
    return CLR_COLORSPEC::MakeDeviceN(
        std::make_shared<WClrColorDeviceN>(na->GetPlates(), std::move(values), 255));
  }
  // Two colours of one listed model stay in it unconverted. Otherwise a CMYK, spot or DeviceN
  // colour on either side makes the blend CMYK percent, and other pairs, such as RGB with gray,
  // blend in RGB.
  uint16_t model = CLR_COLORSPEC::kRGB;
  if (a.GetType() == b.GetType() &&
      (a.GetType() == CLR_COLORSPEC::kRGB || a.GetType() == CLR_COLORSPEC::kGray ||
       a.GetType() == CLR_COLORSPEC::kCMYKPercent || a.GetType() == CLR_COLORSPEC::kCMYK255))
    model = a.GetType();
  else if (IsCMYK(a.GetType()) || IsCMYK(b.GetType()) || a.IsSpot() || b.IsSpot() ||
           a.GetType() == CLR_COLORSPEC::kDeviceN || b.GetType() == CLR_COLORSPEC::kDeviceN)
    model = CLR_COLORSPEC::kCMYKPercent;
  CLR_COLORSPEC ca = a, cb = b;
  if (a.GetType() != model) WClrConvert::ConvertColorSpec(ca, model, a, context);
  if (b.GetType() != model) WClrConvert::ConvertColorSpec(cb, model, b, context);
  CLR_COLORSPEC out = ca;
  for (int i = 0; i < 4; ++i) out.components[i] = Lerp(ca.components[i], cb.components[i], t);
  return out;
}

}  // namespace

std::vector<CLR_COLORSPEC> KemMakeInterColorSpecs(std::span<const RUV_FOUNTAINCOLOR> stops,
                                                  int32_t steps,
                                                  const ColorSystem::ColorContext& context,
                                                  DeviceNBlend deviceN, bool hsbFountain) {
  std::vector<CLR_COLORSPEC> out;
  if (stops.empty() || steps < 1) return out;
  std::vector<double> positions;
  for (const RUV_FOUNTAINCOLOR& stop : stops) {
    const double p = std::clamp(stop.position, 0, 100);
    // A stop placed before its predecessor is raised to it: 0, 60, 40, 100 is read as 0, 60, 60,
    // 100. The search below needs this order.
    positions.push_back(positions.empty() ? p : std::max(p, positions.back()));
  }
  out.reserve(static_cast<size_t>(steps));
  for (int32_t k = 0; k < steps; ++k) {
    // Five steps fall at 0, 25, 50, 75 and 100. A single step sits at 0, which avoids a division
    // by zero.
    const double at = steps > 1 ? 100.0 * k / (steps - 1) : 0.0;
    // Finds the first stop at or beyond the point. Points up to the first stop take its colour,
    // and points past the last stop take the last one's.
    size_t next = 0;
    while (next < positions.size() && positions[next] < at) ++next;
    if (next == 0) {
      out.push_back(stops.front().color);
      continue;
    }
    if (next == positions.size()) {
      out.push_back(stops.back().color);
      continue;
    }
    const RUV_FOUNTAINCOLOR& from = stops[next - 1];
    const double span = positions[next] - positions[next - 1];
    double t = span > 0 ? (at - positions[next - 1]) / span : 1.0;
    // The midpoint m is where the blend is half way: t^e = 0.5 at t = m.
    const double m = std::clamp(from.midpoint, 1, 99) / 100.0;
    // With m 0.25 the exponent is 0.5, so t 0.25 becomes 0.5; with m 0.5, t is unchanged. Keeping
    // m within 0.01 to 0.99 avoids log(0) and a division by log(1), which is 0.
    t = std::pow(t, std::log(0.5) / std::log(m));
    uint16_t blend = from.blend;
    // The flag for the whole fountain applies only where the stop has a direct blend; a stop's own
    // hue direction wins.
    if (blend == RUV_FOUNTAINCOLOR::kDirectBlend && hsbFountain)
      blend = RUV_FOUNTAINCOLOR::kHueClockwise;
    out.push_back(Mix(from.color, stops[next].color, t, blend, context, deviceN));
  }
  return out;
}

}  // namespace pympdf
