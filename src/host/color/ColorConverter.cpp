/*
 * Fixes the conversion context at creation, the proof's when proofing and the output's otherwise,
 * and converts colours through it.
 */
#include "host/color/ColorConverter.h"

#include "host/color/WClrConvert.h"

namespace pympdf::ColorSystem {

std::shared_ptr<ColorConverter> ColorConverter::Create(const ColorContext& document,
                                                       const ProofColorSettings* proof,
                                                       const ColorContext& output) {
  // The constructor is private, so std::make_shared could not call it.
  return std::shared_ptr<ColorConverter>(
      new ColorConverter(document, proof != nullptr, proof ? proof->GetColorContext() : output));
}

CLR_COLORSPEC ColorConverter::Convert(const CLR_COLORSPEC& in, uint16_t target) const {
  CLR_COLORSPEC out;
  WClrConvert::ConvertColorSpec(out, target, in, output_);
  return out;
}

}  // namespace pympdf::ColorSystem
