// A shape's transparency. For now none is written: a lens is ignored and a
// shape under one is painted as it is.

#include "graphics/WPDFMarkingContext.h"

namespace pympdf {

bool WPDFMarkingContext::ApplyLensSoftMask(const WPDFShapeRecord&) { return true; }

bool WPDFMarkingContext::PaintShapeInGroup(const WPDFShapeRecord& record) {
  return PaintStrokeAndFill(record);
}

}  // namespace pympdf
