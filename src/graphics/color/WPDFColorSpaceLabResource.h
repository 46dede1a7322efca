#pragma once
// The document's Lab colour space (D50, a* and b* from -128 to 127), which
// Lab colours are written in. All Lab resources are the same resource, so
// a collection lists at most one.

#include "graphics/color/WPDFColorSpaceResource.h"

namespace pympdf {

class WPDFColorSpaceLabResource : public WPDFColorSpaceResource {
 public:
  using WPDFColorSpaceResource::WPDFColorSpaceResource;

  bool WriteObject(WPDFFile* file) override;
  bool CreateObject() override;
  bool IsSameKind(const WPDFResource& other) const override;
};

}  // namespace pympdf
