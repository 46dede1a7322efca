#pragma once
// An Indexed space over the DeviceN space of a plate set: the colours of
// an image whose samples are indices into a table of ink amounts, as a
// duotone's. The resource is named with the DeviceN space's number and
// its dictionary entry refers to the Indexed space, which takes the next
// number; the DeviceN space is held apart and written last. Each such
// resource is an image's own, never shared.

#include <memory>

#include "graphics/color/WPDFColorSpaceDeviceNResource.h"
#include "graphics/color/WPDFColorSpaceIndexed.h"

namespace pympdf {

class WPDFColorSpaceIndexedDeviceNResource : public WPDFColorSpaceDeviceNResource {
 public:
  using WPDFColorSpaceDeviceNResource::WPDFColorSpaceDeviceNResource;
  ~WPDFColorSpaceIndexedDeviceNResource() override;

  bool WriteObject(WPDFFile* file) override;
  bool CreateObject() override;
  bool IsSameKind(const WPDFResource& other) const override;

  WPDFColorSpaceIndexed* Indexed() const { return static_cast<WPDFColorSpaceIndexed*>(Space()); }
  WPDFColorSpace* DeviceNSpace() const { return deviceN_.get(); }

 private:
  std::unique_ptr<WPDFColorSpace> deviceN_;
};

}  // namespace pympdf
