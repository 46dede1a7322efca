#pragma once
// The tint transform of a Separation space: a Type 2 function from tint 0
// (no ink: paper white in the alternate space) to tint 1 (the alternate
// colour). It reads the alternate its space holds when it is first
// written, so the alternate last given is the one the file carries, and
// builds its values once.

#include "graphics/function/WPDFFunctionType2.h"
#include "pympdf/ColorSpec.h"

namespace pympdf {

class WPDFTransformFunc : public WPDFFunctionType2 {
 public:
  // alternate: the space's alternate colour, which outlives the function.
  WPDFTransformFunc(WPDFFileContext* document, uint32_t objectNumber,
                    const CLR_COLORSPEC* alternate,
                    std::string_view classLabel = "WPDFTransformFunc")
      : WPDFFunctionType2(document, objectNumber, classLabel), alternate_(alternate) {}

  // False without an alternate, or with one of no model a Separation can
  // name (its arrays then stay empty).
  bool WriteBody(WPDFFile* file) override;

  // C0 and C1 for an alternate colour; false for a model a Separation
  // cannot name.
  static bool ValuesFor(const CLR_COLORSPEC& alternate, std::vector<double>& c0,
                        std::vector<double>& c1);

 protected:
  bool built_ = false;
  bool buildResult_ = false;

 private:
  const CLR_COLORSPEC* alternate_;
};

// The tint function of one colorant of a DeviceN space: the colorant's
// colour converted once into the space's alternate, RGB or CMYK.
class WPDFTransformFuncDeviceNColorants : public WPDFTransformFunc {
 public:
  WPDFTransformFuncDeviceNColorants(WPDFFileContext* document, uint32_t objectNumber,
                                    const CLR_COLORSPEC& color, bool rgb)
      : WPDFTransformFunc(document, objectNumber, nullptr, "WPDFTransformFuncDeviceNColorants"),
        color_(color),
        rgb_(rgb) {}

  bool WriteBody(WPDFFile* file) override;

 private:
  CLR_COLORSPEC color_;
  bool rgb_;
};

}  // namespace pympdf
