#include "graphics/WPDFContentContext.h"

#include "graphics/WPDFMarkingContext.h"

namespace pympdf {

std::unique_ptr<WPDFStream> WPDFContentContext::MakeContentStream(uint32_t objectNumber,
                                                                  uint32_t generation,
                                                                  WPDFResources* resources,
                                                                  const tagRECT& box,
                                                                  std::string_view classLabel) {
  return std::make_unique<WPDFMarkingContext>(this, objectNumber, generation, resources, box,
                                              classLabel);
}

const ColorSystem::ColorContext& WPDFContentContext::DocumentColorContext() const {
  static const ColorSystem::ColorContext kNone;
  return kNone;
}

const WPDFLensState& WPDFContentContext::LensState() const {
  static const WPDFLensState kNoLens;
  return kNoLens;
}

}  // namespace pympdf
