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

}  // namespace pympdf
