#pragma once
// A DeviceN colour space: its inks by name in plate order, its device
// alternate, its tint transform and its /Colorants dictionary, written as
//   [
//   /DeviceN [ /Cyan /Spot#20Red ]
//   /DeviceCMYK 15 0 R
//   << /Colorants 16 0 R >>
//   ]
// The space owns none of the objects it refers to.

#include <string>
#include <vector>

#include "graphics/color/WPDFColorSpace.h"

namespace pympdf {

class WPDFColorSpaceDeviceN : public WPDFColorSpace {
 public:
  WPDFColorSpaceDeviceN(WPDFFileContext* document, uint32_t objectNumber,
                        std::vector<std::u16string> names, bool rgb)
      : WPDFColorSpace(document, objectNumber, "WPDFColorSpaceDevineN", "/DeviceN "),
        names_(std::move(names)),
        rgb_(rgb) {}

  bool BeginObject(WPDFFile* file) override;
  bool WriteBody(WPDFFile* file) override;
  bool EndObject(WPDFFile* file) override;
  int32_t GetComponentCount() const override { return static_cast<int32_t>(names_.size()); }
  int32_t GetColorKind() const override { return 4; }

  const WPDFObject* colorants = nullptr;

 private:
  std::vector<std::u16string> names_;  // empty for a plate left out
  bool rgb_;
};

}  // namespace pympdf
