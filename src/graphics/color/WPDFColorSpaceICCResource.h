#pragma once
// The document's ICC-based colour space of one colour model and its
// profile stream. It stands in the /ColorSpace dictionary twice: as the
// model's default space (/DefaultRGB, /DefaultCMYK, /DefaultGray), so that
// the device colours of the content are read through the profile too, and
// under its own name, which the colour operators select. Two resources of
// the same model are the same resource. One whose profile stream found no
// usable profile cannot make its objects, and its collection drops it.

#include <memory>

#include "graphics/color/WPDFColorProfile.h"
#include "graphics/color/WPDFColorSpaceResource.h"

namespace pympdf {

class WPDFContentContext;

class WPDFColorSpaceICCResource : public WPDFColorSpaceResource {
 public:
  WPDFColorSpaceICCResource(WPDFContentContext* document, WPDFColorProfile::Kind kind);
  ~WPDFColorSpaceICCResource() override;

  // "/DefaultRGB  n 0 R /CSn n 0 R ".
  bool WriteEntry(WPDFFile* file) override;
  // The space, then the profile, unless linearizing.
  bool WriteObject(WPDFFile* file) override;
  // The space with this resource's number and the profile with the next.
  bool CreateObject() override;
  bool IsSameKind(const WPDFResource& other) const override;

  WPDFColorProfile::Kind GetKind() const { return kind_; }
  WPDFColorProfile* Profile() const { return profile_.get(); }

 private:
  WPDFContentContext* context_;
  WPDFColorProfile::Kind kind_;
  std::unique_ptr<WPDFColorProfile> profile_;
};

}  // namespace pympdf
