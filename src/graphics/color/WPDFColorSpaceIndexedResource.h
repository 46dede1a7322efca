#pragma once
// An Indexed colour space named in a resource dictionary, made empty for
// the image that fills its table and sets its base. No two are the same
// resource, whatever their tables hold.

#include "graphics/WPDFContentContext.h"
#include "graphics/color/WPDFColorSpaceIndexed.h"
#include "graphics/color/WPDFColorSpaceResource.h"
#include "pdf/document/WPDFResources.h"

namespace pympdf {

class WPDFColorSpaceIndexedResource : public WPDFColorSpaceResource {
 public:
  using WPDFColorSpaceResource::WPDFColorSpaceResource;

  // A new, empty Indexed space listed in collection; null when it cannot
  // be made.
  static WPDFColorSpaceIndexedResource* Add(WPDFResources& collection,
                                            WPDFContentContext& document);

  bool WriteObject(WPDFFile* file) override;
  bool CreateObject() override;

  WPDFColorSpaceIndexed* Indexed() const { return static_cast<WPDFColorSpaceIndexed*>(Space()); }
};

}  // namespace pympdf
