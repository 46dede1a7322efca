/*
 * Reads the export's colour choices from the document's settings on each call, keeping no state
 * here.
 */
#include "graphics/color/ExportColorContext.h"

#include "pdf/object/WPDFFileContext.h"
#include "pympdf/IPDFSettings.h"

namespace pympdf {

const ColorSystem::ColorContext& GetColorContext(const WPDFFileContext& document) {
  return document.Settings().GetColorContext();
}

std::string_view BlendingColorSpace(const WPDFFileContext& document) {
  switch (document.Settings().GetObjectColors()) {
    case 0:
      return "/DeviceRGB";
    case 2:
      return "/DeviceGray";
    case 3:
      // Only this mode consults the colour context; the others are fixed by the setting alone.
      return GetColorContext(document).GetBlendingColorModel() == ColorSystem::ColorModel::RGB
                 ? "/DeviceRGB"
                 : "/DeviceCMYK";
    // Mode 1 has no case of its own and arrives here.
    default:
      return "/DeviceCMYK";
  }
}

}  // namespace pympdf
