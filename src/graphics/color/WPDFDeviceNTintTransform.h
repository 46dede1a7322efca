#pragma once
// The tint transform of a DeviceN space, a calculator program from the
// plates' tints to the alternate, RGB or CMYK. Every plate is its ink at
// full colour converted into the alternate: under CMYK an output is
// 1 - the product over the plates of (1 - t v), the inks printed over each
// other; under RGB the own channel of an RGB plate multiplies by its tint,
// and every other plate filters by (1 - t (1 - v)). The program is built
// once, on the first write.

#include "graphics/function/WPDFFunctionType4.h"
#include "pympdf/DeviceNColor.h"

namespace pympdf {

class WPDFDeviceNTintTransform : public WPDFFunctionType4 {
 public:
  // plates: the space's, which outlive the function.
  WPDFDeviceNTintTransform(WPDFFileContext* document, uint32_t objectNumber,
                           const WClrColorSpaceDeviceN* plates, bool rgb)
      : WPDFFunctionType4(document, objectNumber), plates_(plates), rgb_(rgb) {}

  bool WriteBody(WPDFFile* file) override;
  // False for a plate of no usable type, which leaves the program unclosed.
  bool BuildProgram() override;

 private:
  const WClrColorSpaceDeviceN* plates_;
  bool rgb_;
  bool built_ = false;
  bool buildResult_ = false;
  bool written_ = false;
};

}  // namespace pympdf
