// What an image may carry for other devices than the file's readers: EPS
// data to pass through to a PostScript printer in place of the image, and
// the OPI reference by which a prepress system swaps the image for its
// high-resolution original. Neither is written yet: every image is drawn
// from its raster and carries no reference.

#include "graphics/WPDFMarkingContext.h"

namespace pympdf {

std::optional<int32_t> WPDFMarkingContext::PlaceEPSData(const UDIIMG*, int32_t, const MATRIX&,
                                                        const tagRECT*) {
  return std::nullopt;
}

bool WPDFMarkingContext::AttachOPI(WPDFImage&, const UDIIMG*, const tagRECT*, const tagRECT&,
                                   const MATRIX&) {
  return true;
}

}  // namespace pympdf
