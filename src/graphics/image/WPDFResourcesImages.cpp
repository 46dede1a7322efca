// The image resources of a collection, defined with the images since
// image objects live above the object layer.

#include "graphics/image/WPDFImage.h"
#include "graphics/image/WPDFImageResource.h"
#include "pdf/document/WPDFResources.h"

namespace pympdf {

WPDFImageResource* WPDFResources::AddImage(std::unique_ptr<WPDFImage> image) {
  if (!image || !image->FinishData() || !image->Park()) return nullptr;
  const bool color = image->IsColorImage();
  auto* resource = static_cast<WPDFImageResource*>(AddResource(
      Category::Images, std::make_unique<WPDFImageResource>(Document(), std::move(image))));
  if (resource != nullptr) AddProcSet(color ? u"/ImageC" : u"/ImageB");
  return resource;
}

}  // namespace pympdf
