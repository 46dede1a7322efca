#pragma once
// The export's colour converter, which the host's own drawing code may ask
// for through the port (to convert what it rasterises itself as the export
// converts its colours): the document's colour context, the proof context
// when proofing, and the context the export converts through, with the
// choice of whether spot colours become process colours and of which
// model. It converts by WClrConvert through the export's context.

#include <memory>
#include <optional>

#include "pympdf/ColorContext.h"
#include "pympdf/ColorSpec.h"
#include "pympdf/ProofColorSettings.h"

namespace pympdf::ColorSystem {

class ColorConverter {
 public:
  // proof: null when not proofing.
  static std::shared_ptr<ColorConverter> Create(const ColorContext& document,
                                                const ProofColorSettings* proof,
                                                const ColorContext& output);

  void SetConvertSpotColors(bool convert, ColorModel model) {
    spotTarget_ = convert ? std::optional<ColorModel>(model) : std::nullopt;
  }
  // The model spot colours become, when they are converted.
  std::optional<ColorModel> SpotColorTarget() const { return spotTarget_; }
  bool IsProofing() const { return proofing_; }
  const ColorContext& DocumentContext() const { return document_; }
  const ColorContext& OutputContext() const { return output_; }

  // target: a host colour type, as WClrConvert takes it.
  CLR_COLORSPEC Convert(const CLR_COLORSPEC& in, uint16_t target) const;

 private:
  ColorConverter(const ColorContext& document, bool proofing, const ColorContext& output)
      : document_(document), output_(output), proofing_(proofing) {}

  ColorContext document_;
  ColorContext output_;
  bool proofing_;
  std::optional<ColorModel> spotTarget_;
};

}  // namespace pympdf::ColorSystem
