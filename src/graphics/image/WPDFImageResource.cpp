/*
 * Hands the image to the owning base class under the "/Im" prefix and returns it with its type.
 */
#include "graphics/image/WPDFImageResource.h"

#include "graphics/image/WPDFImage.h"

namespace pympdf {

WPDFImageResource::WPDFImageResource(WPDFFileContext* document, std::unique_ptr<WPDFImage> image)
    : WPDFOwnedObjectResource(document, std::move(image), "/Im") {}

// The downcast holds because the constructor takes nothing but a WPDFImage.
WPDFImage* WPDFImageResource::Image() const { return static_cast<WPDFImage*>(Object()); }

}  // namespace pympdf
