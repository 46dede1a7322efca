#pragma once
// The inks of a host duotone as the plates of a DeviceN space: a spot ink
// is a spot plate, a CMYK ink the process plate of its first non-zero
// component (cyan, magenta, yellow, black); other colours are made CMYK
// first. Two inks on the same plate print as the first. Each plate knows
// the ink whose tone curve it prints, so the map can fill the lookup
// table of an Indexed space over those plates: gray level j of the
// duotone's raster takes every plate's ink amount at tone position 255 − j
// (black, gray 0, takes the curves' last entries).

#include <array>
#include <cstdint>

#include "graphics/color/WPDFColorSpaceIndexed.h"
#include "pympdf/ColorContext.h"
#include "pympdf/DeviceNColor.h"
#include "pympdf/HostDuotone.h"

namespace pympdf {

class WPDFDuotonePlateMap {
 public:
  // The context ink colours are converted in; copied.
  explicit WPDFDuotonePlateMap(const ColorSystem::ColorContext& context) : context_(context) {}

  // False for no ink, more inks than a duotone holds, or an ink that
  // prints on no plate (a CMYK colour of no ink at all).
  bool Build(const DUOTONEIUI& record);

  const WClrColorSpaceDeviceN& Plates() const { return plates_; }
  uint32_t InkOfPlate(size_t plate) const { return inkOfPlate_[plate]; }
  // 256 colours of one byte a plate.
  void FillLookupTable(WPDFColorSpaceIndexed& indexed) const;

 private:
  ColorSystem::ColorContext context_;
  WClrColorSpaceDeviceN plates_;
  const DUOTONEIUI* record_ = nullptr;  // not owned; set by Build
  std::array<uint32_t, DUOTONEIUI::kMaxInks> inkOfPlate_{};
};

}  // namespace pympdf
