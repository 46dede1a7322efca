#pragma once
// The /Colorants dictionary of a DeviceN space: every ink of the space by
// its name, as a Separation of its own with a tint function into the
// space's alternate. It owns the colorants and their functions; the
// functions take their numbers, in plate order, when it is built.

#include <memory>
#include <string>
#include <vector>

#include "graphics/color/WPDFTransformFunc.h"
#include "graphics/function/WPDFInlineColorSpaceSep.h"
#include "pympdf/DeviceNColor.h"

namespace pympdf {

class WPDFDeviceNColorants : public WPDFObject {
 public:
  WPDFDeviceNColorants(WPDFFileContext* document, uint32_t objectNumber)
      : WPDFObject(document, objectNumber, 0, "WPDFDeviceNColorants") {}

  // One colorant a usable plate, named as the space names it (names[i]
  // for plate i); false when the counts differ.
  bool Build(const WClrColorSpaceDeviceN& plates, const std::vector<std::u16string>& names,
             bool rgb);
  bool WriteBody(WPDFFile* file) override;

  size_t ColorantCount() const { return colorants_.size(); }
  WPDFTransformFuncDeviceNColorants& Function(size_t index) const {
    return *colorants_[index].function;
  }

 private:
  struct Colorant {
    std::unique_ptr<WPDFTransformFuncDeviceNColorants> function;
    std::unique_ptr<WPDFInlineColorSpaceSep> separation;
  };
  std::vector<Colorant> colorants_;
};

}  // namespace pympdf
