#pragma once
// An image XObject: the image of a placed host image, the mask image made
// from an image's alpha, and the tile of a bitmap pattern. Its dictionary
// adds /Type, /Subtype and its /Name ("/Im" and its object number, the
// name its resource gives it) to the image entries.

#include "graphics/image/WPDFBaseImage.h"

namespace pympdf {

class WPDFImage : public WPDFBaseImage {
 public:
  WPDFImage(WPDFContentContext* document, uint32_t objectNumber)
      : WPDFBaseImage(document, objectNumber, "WPDFImage") {}

  bool WriteBody(WPDFFile* file) override;
};

}  // namespace pympdf
