#pragma once
// An axial or radial shading: a dictionary object with the shading's
// entries, followed in the file by its colour function unless linearizing.

#include "graphics/shading/WPDFShadingBase.h"
#include "pdf/object/WPDFObject.h"

namespace pympdf {

class WPDFShading : public WPDFObject {
 public:
  WPDFShading(WPDFFileContext* document, uint32_t objectNumber)
      : WPDFObject(document, objectNumber, 0, "WPDFShading") {}

  bool WriteBody(WPDFFile* file) override;
  bool EndObject(WPDFFile* file) override;

  WPDFShadingBase shading;
};

}  // namespace pympdf
