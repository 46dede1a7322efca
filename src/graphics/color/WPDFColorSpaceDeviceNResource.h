#pragma once
// A DeviceN space of a plate set with its tint transform and colorants
// dictionary, all owned. The alternate is RGB when the plate set's process
// type is RGB, or when it has none and the export writes RGB colours;
// CMYK otherwise; the space, its transform and its colorants all use it.
// Two resources of equal plate sets are one. The objects' numbers rise in
// the order space (the resource's number), tint transform, colorants,
// then one for each colorant's function.

#include <memory>

#include "graphics/color/WPDFColorSpaceDeviceN.h"
#include "graphics/color/WPDFColorSpaceResource.h"
#include "graphics/color/WPDFDeviceNColorants.h"
#include "graphics/color/WPDFDeviceNTintTransform.h"
#include "pympdf/DeviceNColor.h"

namespace pympdf {

class WPDFColorSpaceDeviceNResource : public WPDFColorSpaceResource {
 public:
  // The plates are copied; their process type is the export's output
  // model when that is RGB or CMYK, else the source's.
  WPDFColorSpaceDeviceNResource(WPDFFileContext* document, const WClrColorSpaceDeviceN& plates);
  ~WPDFColorSpaceDeviceNResource() override;

  bool WriteObject(WPDFFile* file) override;
  bool CreateObject() override;
  bool IsSameKind(const WPDFResource& other) const override;

  const WClrColorSpaceDeviceN& Plates() const { return plates_; }
  bool AlternateIsRGB() const;
  WPDFDeviceNTintTransform* TintTransform() const { return transform_.get(); }
  WPDFDeviceNColorants* Colorants() const { return colorants_.get(); }

 protected:
  // The colorants dictionary, each colorant's function (whose failures
  // latch in the file) and the tint transform.
  bool WriteTintObjects(WPDFFile* file);

 private:
  WClrColorSpaceDeviceN plates_;
  std::unique_ptr<WPDFDeviceNTintTransform> transform_;
  std::unique_ptr<WPDFDeviceNColorants> colorants_;
};

}  // namespace pympdf
