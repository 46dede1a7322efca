#pragma once
// Conversion of one host colour into another colour model through the ICC
// profiles of a colour context, on Little CMS. A profile the context lacks,
// or one that is unreadable or of another colour space, is replaced by the
// application default of its model; when no transform can be made at all
// (no CMYK profile on the machine) a plain device formula converts, so a
// conversion always yields a colour of the asked type. Transforms are kept
// per source and target profile and rendering intent for the life of the
// process; conversions may run on several threads at once.

#include <cstddef>
#include <cstdint>

#include "pympdf/ColorContext.h"
#include "pympdf/ColorSpec.h"

namespace pympdf {

class WClrConvert {
 public:
  // target: CLR_COLORSPEC::kCMYKPercent, kCMYK255, kRGB, kGray or kLab.
  // Another target copies the colour unchanged. A registration colour is
  // the CMYK colour of its density on every plate; a spot colour its
  // defined colour at its tint; a DeviceN colour its inks printed over each
  // other; colours of a model the converter does not know are read as CMYK
  // in percent.
  static void ConvertColorSpec(CLR_COLORSPEC& out, uint16_t target, const CLR_COLORSPEC& in,
                               const ColorSystem::ColorContext& context);
  // Lab in the 0 to 255 encoding of a and b (128 is 0) to kLab.
  static void ConvertLAB255ToLAB(CLR_COLORSPEC& out, const CLR_COLORSPEC& in);

  // How black a colour prints, in percent, for the overprint-black test:
  // a CMYK colour its black when cyan, magenta and yellow are about 0, a
  // gray 100 minus its lightness, any other its black in CMYK.
  static double GetBlackLevelForOverprintPurposes(const CLR_COLORSPEC& color,
                                                  const ColorSystem::ColorContext& context);

  // The host code of Lab in the 0 to 255 encoding.
  static constexpr uint16_t kLab255 = 18;

  // Rows of pixels of 8-bit components, in one pass through the same
  // transforms as single colours (with the device formulas when none can
  // be made). The layouts differ; the caller copies equal ones itself.
  enum class PixelLayout : uint8_t {
    kCMYK,
    kBGR,  // blue, green, red
    kGray,
    kLab,  // L 0 to 255 for 0 to 100, a and b with 128 for 0
  };
  static void ConvertPixels(PixelLayout from, const uint8_t* in, PixelLayout to, uint8_t* out,
                            size_t count, const ColorSystem::ColorContext& context);
};

}  // namespace pympdf
