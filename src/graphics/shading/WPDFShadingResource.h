#pragma once
// The resource that names a shading ("/Sh" and the shading's object
// number) in the collection of the content stream that paints it, and owns
// it. Shadings are made anew for every fill and never shared.

#include <memory>

#include "pdf/document/WPDFResource.h"
#include "pdf/object/WPDFObject.h"

namespace pympdf {

class WPDFResources;

class WPDFShadingResource : public WPDFResource {
 public:
  WPDFShadingResource(WPDFFileContext* document, std::unique_ptr<WPDFObject> shading)
      : WPDFResource(document), shading_(std::move(shading)) {}

  // A shading dictionary or a shading stream whose data are finished and
  // parked; lists it and answers its resource.
  static WPDFShadingResource* Add(WPDFResources& collection, std::unique_ptr<WPDFObject> shading);

  bool WriteEntry(WPDFFile* file) override;
  // The shading and its function, unless linearizing.
  bool WriteObject(WPDFFile* file) override;
  bool IsSameKind(const WPDFResource&) const override { return false; }
  void AssignName() override;

  WPDFObject* Shading() const { return shading_.get(); }

 private:
  std::unique_ptr<WPDFObject> shading_;
};

}  // namespace pympdf
