/*
 * Writes the array in place as a value, not an object; the tint function appears as a reference
 * and has to be written separately.
 */
#include "graphics/function/WPDFInlineColorSpaceSep.h"

#include "pdf/file/WPDFFile.h"
#include "pdf/syntax/PdfEscapes.h"

namespace pympdf {

bool WPDFInlineColorSpaceSep::Write(WPDFFile* file) const {
  if (!WPDFFile::IsSound(file)) return false;
  bool ok = file->Write("\r\n[ /Separation ");
  ok &= file->Write(PdfName(name_));
  ok &= file->Write(" ");
  ok &= file->Write(rgb_ ? "/DeviceRGB " : "/DeviceCMYK ");
  ok &= tintFunction_.WriteReference(file);
  ok &= file->Write(" ]\r\n");
  return ok;
}

}  // namespace pympdf
