#pragma once
// A host symbol's definition as a form XObject. Its content is written
// relative to the left and bottom of its box, so its /BBox starts at the
// origin and it has no /Matrix: each placement says where it goes.

#include "graphics/WPDFForm.h"

namespace pympdf {

class WPDFSymbol : public WPDFForm {
 public:
  WPDFSymbol(WPDFContentContext* document, uint32_t objectNumber, const tagRECT& box)
      : WPDFForm(document, objectNumber, box, "WPDFSymbol") {}

 protected:
  bool WriteKindEntries(WPDFFile* file) override;
};

}  // namespace pympdf
