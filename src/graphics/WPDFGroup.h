#pragma once
// A transparency group as a form XObject. Its content is drawn relative to
// its box like every content stream's, and its first line moves it back to
// the box's place in points, so its /BBox is the box where it lies and its
// /Matrix the identity. It blends in the export's blending space, which
// follows the object colours and the colour context.

#include "graphics/WPDFForm.h"

namespace pympdf {

class WPDFGroup : public WPDFForm {
 public:
  WPDFGroup(WPDFContentContext* document, uint32_t objectNumber, const tagRECT& box)
      : WPDFForm(document, objectNumber, box, "WPDFGroup") {}

  // The form's preparation, then the "cm" that puts the content back at
  // the box's place.
  bool PrepareData() override;

 protected:
  bool WriteKindEntries(WPDFFile* file) override;
};

}  // namespace pympdf
