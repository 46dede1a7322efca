/*
 * Turns an ink and its alternate colour into the operands of a Separation array, which the base
 * class then writes. SetColor and SetAlternate have to come before WriteBody.
 */
#include "graphics/color/WPDFColorSpaceSep.h"

#include "graphics/color/WPDFSpotColorName.h"
#include "pdf/file/WPDFFile.h"
#include "pdf/syntax/PdfEscapes.h"
#include "pdf/syntax/PrintfFormat.h"

namespace pympdf {

void WPDFColorSpaceSep::SetColor(const CLR_COLORSPEC& color) {
  color_ = color;
  name_ = color.GetType() == CLR_COLORSPEC::kRegistration ? u"All" : GetSpotColorName(color);
}

bool WPDFColorSpaceSep::WriteBody(WPDFFile* file) {
  if (!WPDFFile::IsSound(file)) return false;
  bool usable = true;
  // Assigned, not appended, so a second write does not double the operands.
  extraOperands = PdfName(name_) + " ";
  switch (alternate_.GetType()) {
    case CLR_COLORSPEC::kCMYKPercent:
    case CLR_COLORSPEC::kCMYK255:
      extraOperands += "/DeviceCMYK ";
      break;
    case CLR_COLORSPEC::kRGB:
      extraOperands += "/DeviceRGB ";
      break;
    case CLR_COLORSPEC::kGray:
      extraOperands += "/DeviceGray ";
      break;
    case CLR_COLORSPEC::kLab:
      if (labSpace_ != nullptr) {
        extraOperands += FormatText("%i %i R ", labSpace_->ObjectNumber(), labSpace_->Generation());
        break;
      }
      // A Lab alternate without its space has nothing to refer to and counts as unusable.
      [[fallthrough]];
    default:
      usable = false;
      break;
  }
  // The single & runs the base writer even when usable is false.
  return usable & WPDFColorSpace::WriteBody(file);
}

}  // namespace pympdf
