/*
 * Supplies the defaults of a context that has no colour context or lens of its own, and creates
 * the stream that page content is drawn into.
 */
#include "graphics/WPDFContentContext.h"

#include "graphics/WPDFMarkingContext.h"
#include "pympdf/IPDFSettings.h"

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
  // Static because a reference is returned: one empty object serves every caller and outlasts the
  // call.
  static const ColorSystem::ColorContext kNone;
  return kNone;
}

const WPDFLensState& WPDFContentContext::LensState() const {
  static const WPDFLensState kNoLens;
  return kNoLens;
}

// The old value is read before the body switches it, so nested scopes unwind correctly: 1, then 2
// inside, then 1 again.
ScopedObjectColors::ScopedObjectColors(WPDFContentContext& document, int32_t objectColors)
    : document_(document), previous_(document.Settings().GetObjectColors()) {
  document_.SetObjectColors(objectColors);
}

}  // namespace pympdf
