#pragma once
// The resource that names a shading ("/Sh" and the shading's object
// number) in the collection of the content stream that paints it, and owns
// it. Shadings are made anew for every fill and never shared.

#include <memory>

#include "pdf/document/WPDFOwnedObjectResource.h"

namespace pympdf {

class WPDFResources;

class WPDFShadingResource : public WPDFOwnedObjectResource {
 public:
  WPDFShadingResource(WPDFFileContext* document, std::unique_ptr<WPDFObject> shading)
      : WPDFOwnedObjectResource(document, std::move(shading), "/Sh") {}
  // A shading dictionary or a shading stream whose data are finished and
  // parked; lists it and answers its resource.
  static WPDFShadingResource* Add(WPDFResources& collection, std::unique_ptr<WPDFObject> shading);

  WPDFObject* Shading() const { return Object(); }
};

}  // namespace pympdf
