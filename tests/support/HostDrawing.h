#pragma once
// What the end-to-end drawing tests draw with: host units from inches,
// uniform fills and the pixels readers render them as, and rectangles
// given by their edges in inches from the page centre.

#include <cstdint>

#include "pympdf/DisplayAttributes.h"
#include "pympdf/Polycurve.h"
#include "support/RenderedPage.h"

namespace pympdf::testing {

inline constexpr int32_t kInch = 254000;
constexpr int32_t In(double inches) { return static_cast<int32_t>(inches * kInch); }

inline const Rgb kWhite{255, 255, 255}, kRedPixel{255, 0, 0}, kBluePixel{0, 0, 255},
    kGreenPixel{0, 160, 0};
inline const RUV_FILL kRed = RUV_FILL::Uniform(CLR_COLORSPEC::MakeRGB(255, 0, 0));
inline const RUV_FILL kBlue = RUV_FILL::Uniform(CLR_COLORSPEC::MakeRGB(0, 0, 255));
inline const RUV_FILL kGreen = RUV_FILL::Uniform(CLR_COLORSPEC::MakeRGB(0, 160, 0));

inline DISPATTRIB Filled(const RUV_FILL& fill) {
  DISPATTRIB attributes;
  attributes.fill = &fill;
  return attributes;
}

// A transparency lens of the host over a lens fill, with its two
// percentages.
inline RUV_LENS TransparencyLens(const RUV_FILL* fill, double p1, double p2 = 100) {
  RUV_LENS lens;
  lens.type = RUV_LENS::kTransparency;
  lens.fill = fill;
  lens.p1 = p1;
  lens.p2 = p2;
  return lens;
}

// {left, top, right, bottom} in inches, y up.
inline PymCrv::PolycurveT Square(double left, double top, double right, double bottom) {
  PymCrv::PolycurveT curve;
  return curve.Rectangle({In(left), In(top), In(right), In(bottom)});
}

}  // namespace pympdf::testing
