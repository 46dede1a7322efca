/*
 * Wraps a finished shading in a resource that owns it and lists that resource among the
 * collection's shadings.
 */
#include "graphics/shading/WPDFShadingResource.h"

#include "pdf/document/WPDFResources.h"

namespace pympdf {

WPDFShadingResource* WPDFShadingResource::Add(WPDFResources& collection,
                                              std::unique_ptr<WPDFObject> shading) {
  if (!shading) return nullptr;
  // Read while shading still holds the object; the next statement gives it away.
  WPDFFileContext* document = shading->Document();
  return static_cast<WPDFShadingResource*>(
      collection.AddResource(WPDFResources::Category::Shadings,
                             std::make_unique<WPDFShadingResource>(document, std::move(shading))));
}

}  // namespace pympdf
