#pragma once
// An image XObject: the image of a placed host image, the mask image made
// from an image's alpha, and the tile of a bitmap pattern. Its dictionary
// adds /Type, /Subtype and its /Name ("/Im" and its object number, the
// name its resource gives it) to the image entries. The image of an OPI
// proxy owns its OPI reference, names it in /OPI and writes it right after
// itself (in a linearized file the linearized writer places it).

#include <memory>

#include "graphics/image/WPDFBaseImage.h"
#include "graphics/image/WPDFOPIDict.h"

namespace pympdf {

class WPDFImage : public WPDFBaseImage {
 public:
  WPDFImage(WPDFContentContext* document, uint32_t objectNumber)
      : WPDFBaseImage(document, objectNumber, "WPDFImage") {}

  bool WriteBody(WPDFFile* file) override;
  bool EndObject(WPDFFile* file) override;

  // Null unless the image is an OPI proxy.
  std::unique_ptr<WPDFOPIDict> opi;
};

}  // namespace pympdf
