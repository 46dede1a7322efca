#pragma once
// The resource that names an image XObject ("/Im" and the image's object
// number) in the collection of the content stream that paints it. It owns
// the image and writes it; images are never shared, so two resources are
// never one entry, even for equal pixels.

#include <memory>

#include "pdf/document/WPDFOwnedObjectResource.h"

namespace pympdf {

class WPDFImage;

class WPDFImageResource : public WPDFOwnedObjectResource {
 public:
  WPDFImageResource(WPDFFileContext* document, std::unique_ptr<WPDFImage> image);

  WPDFImage* Image() const;
};

}  // namespace pympdf
