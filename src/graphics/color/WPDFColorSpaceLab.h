#pragma once
// A CIE L*a*b* colour space: its white point, black point and the range of
// a* and b*, written as a dictionary in the array. A black point of zeros
// and the range -100 to 100, which a reader assumes, are left out.

#include <array>

#include "graphics/color/WPDFColorSpace.h"

namespace pympdf {

class WPDFColorSpaceLab : public WPDFColorSpace {
 public:
  WPDFColorSpaceLab(WPDFFileContext* document, uint32_t objectNumber)
      : WPDFColorSpace(document, objectNumber, "WPDFColorSpaceLab", "/Lab ") {}

  bool WriteBody(WPDFFile* file) override;
  int32_t GetComponentCount() const override { return 1; }
  int32_t GetColorKind() const override { return 5; }

  std::array<double, 3> whitePoint{0.9637, 1.0, 0.8241};  // D50
  std::array<double, 3> blackPoint{0.0, 0.0, 0.0};
  std::array<double, 4> range{-128.0, 127.0, -128.0, 127.0};  // a min, a max, b min, b max
};

}  // namespace pympdf
