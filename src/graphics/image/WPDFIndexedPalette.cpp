/*
 * Converts palette colours, either into the bytes of an Indexed table in the output model or into
 * a tinted RGB copy. Both write to separate storage and leave the source palette as it was.
 */
#include "graphics/image/WPDFIndexedPalette.h"

#include "host/color/TintList.h"
#include "host/color/WClrConvert.h"

namespace pympdf {

bool WPDFIndexedPalette::FillTable(WPDFColorSpaceIndexed& indexed,
                                   std::span<const CLR_COLORSPEC> palette, bool cmykPalette,
                                   int32_t objectColors,
                                   const ColorSystem::ColorContext& context) {
  if (palette.empty() || palette.size() > WPDFColorSpaceIndexed::kMaxEntries) return false;
  uint16_t target = 0;
  uint32_t components = 0;
  // Native is resolved to RGB or CMYK first, so the switch handles only real models.
  if (objectColors == 3) objectColors = cmykPalette ? 1 : 0;
  switch (objectColors) {
    case 0:
      // The trailing space is part of the value: the default space setup compares these names
      // exactly to find the table's model.
      indexed.baseText = "/DeviceRGB ";
      target = CLR_COLORSPEC::kRGB;
      components = 3;
      break;
    case 1:
      indexed.baseText = "/DeviceCMYK ";
      target = CLR_COLORSPEC::kCMYK255;
      components = 4;
      break;
    case 2:
      indexed.baseText = "/DeviceGray ";
      target = CLR_COLORSPEC::kGray;
      components = 1;
      break;
    default:
      return false;
  }
  for (uint32_t i = 0; i < palette.size(); ++i) {
    CLR_COLORSPEC out;
    WClrConvert::ConvertColorSpec(out, target, palette[i], context);
    // Adds one byte per component, so ten CMYK colours fill 40 bytes.
    for (uint32_t c = 0; c < components; ++c) indexed.AddLookupByte(i, out.components[c]);
  }
  return true;
}

std::vector<CLR_COLORSPEC> WPDFIndexedPalette::Tinted(std::span<const CLR_COLORSPEC> palette,
                                                      const TNTTINTLIST& tints,
                                                      const ColorSystem::ColorContext& context) {
  std::vector<CLR_COLORSPEC> tinted(palette.size());
  // Testing before the decrement lets the unsigned index stop after 0 and skips an empty palette.
  for (size_t i = palette.size(); i-- > 0;) {
    WClrConvert::ConvertColorSpec(tinted[i], CLR_COLORSPEC::kRGB, palette[i], context);
    // Tints the components in place, which is why the conversion to RGB comes first.
    TNTApplyTintListToRGB(tints, tinted[i].components, context);
  }
  return tinted;
}

}  // namespace pympdf
