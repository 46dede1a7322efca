/*
 * Builds a Separation with its own tint function for each plate that has a colour, then writes
 * them as a dictionary keyed by ink name. Build has to run before WriteBody, which otherwise
 * writes an empty dictionary.
 */
#include "graphics/color/WPDFDeviceNColorants.h"

#include "host/color/DeviceNPlates.h"
#include "pdf/file/WPDFFile.h"
#include "pdf/syntax/PdfEscapes.h"

namespace pympdf {

bool WPDFDeviceNColorants::Build(const WClrColorSpaceDeviceN& plates,
                                 const std::vector<std::u16string>& names, bool rgb) {
  if (names.size() != plates.GetPlateCount()) return false;
  for (size_t i = 0; i < plates.GetPlateCount(); ++i) {
    const std::optional<CLR_COLORSPEC> color = PlateColor(plates.GetPlate(i));
    // Skipped plates leave no gap: if plate 1 of three has no colour, Function(1) belongs to plate
    // 2.
    if (!color) continue;
    Colorant colorant;
    colorant.function = std::make_unique<WPDFTransformFuncDeviceNColorants>(
        Document(), Document()->NextObjectNumber(), *color, rgb);
    // The separation takes the function by reference; the function sits behind a unique_ptr, so
    // moving the colorant keeps its address.
    colorant.separation =
        std::make_unique<WPDFInlineColorSpaceSep>(*colorant.function, names[i], rgb);
    colorants_.push_back(std::move(colorant));
  }
  return true;
}

bool WPDFDeviceNColorants::WriteBody(WPDFFile* file) {
  if (!WPDFFile::IsSound(file)) return false;
  bool ok = file->Write("<<\r\n");
  for (const Colorant& colorant : colorants_) {
    ok &= file->Write(PdfName(colorant.separation->Name()));
    ok &= file->Write(" ");
    ok &= colorant.separation->Write(file);
  }
  return ok & file->Write(">>\r\n");
}

}  // namespace pympdf
