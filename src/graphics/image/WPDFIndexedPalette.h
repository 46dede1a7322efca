#pragma once
// A paletted image's colours as the lookup table of its Indexed space, in
// the export's output model (ObjectColors: RGB, CMYK, gray, or native,
// where a CMYK palette stays CMYK and any other is written as RGB), with
// the device family of that model as the table's base. And the tinting of
// a palette by the image's tint list, which works on RGB colours: the
// tinted palette is an RGB copy, the image's own palette is not touched.

#include <cstdint>
#include <span>
#include <vector>

#include "graphics/color/WPDFColorSpaceIndexed.h"
#include "pympdf/ColorContext.h"
#include "pympdf/ColorSpec.h"
#include "pympdf/HostTintList.h"

namespace pympdf {

class WPDFIndexedPalette {
 public:
  // False, with the table left empty, for an empty palette, one of more
  // colours than a table holds, or an ObjectColors value of no model.
  static bool FillTable(WPDFColorSpaceIndexed& indexed, std::span<const CLR_COLORSPEC> palette,
                        bool cmykPalette, int32_t objectColors,
                        const ColorSystem::ColorContext& context);

  // The palette in RGB with the tints applied to every colour, the last
  // colour first.
  static std::vector<CLR_COLORSPEC> Tinted(std::span<const CLR_COLORSPEC> palette,
                                           const TNTTINTLIST& tints,
                                           const ColorSystem::ColorContext& context);
};

}  // namespace pympdf
