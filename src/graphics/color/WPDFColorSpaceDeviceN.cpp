/*
 * Splits the array over the three writing steps: BeginObject opens the bracket, WriteBody fills it
 * and EndObject closes it. They must run in that order, and the base's bracketed body is not used.
 */
#include "graphics/color/WPDFColorSpaceDeviceN.h"

#include "pdf/file/WPDFFile.h"
#include "pdf/syntax/PdfEscapes.h"

namespace pympdf {

bool WPDFColorSpaceDeviceN::BeginObject(WPDFFile* file) {
  if (!WPDFFile::IsSound(file)) return false;
  // Recorded before the header is written, because a cross-reference offset points at the object
  // number.
  bool ok = RecordOffset(file);
  ok &= file->Printf("%i %i obj\r\n", ObjectNumber(), Generation());
  return ok & file->Write("[\r\n");
}

bool WPDFColorSpaceDeviceN::WriteBody(WPDFFile* file) {
  if (!WPDFFile::IsSound(file)) return false;
  // Assigned afresh, so writing twice does not double the operands. The names "Cyan", "" and "Spot
  // Red" give "[ /Cyan /Spot#20Red ]".
  extraOperands = "[ ";
  for (const std::u16string& name : names_)
    if (!name.empty()) extraOperands += PdfName(name) + " ";
  extraOperands += "]\r\n";
  extraOperands += rgb_ ? "/DeviceRGB " : "/DeviceCMYK ";
  bool ok = file->Write(Family());
  ok &= file->Write(extraOperands);
  if (referenced != nullptr) ok &= referenced->WriteReference(file);
  return ok & file->Write("\r\n");
}

bool WPDFColorSpaceDeviceN::EndObject(WPDFFile* file) {
  if (!WPDFFile::IsSound(file)) return false;
  bool ok = true;
  if (colorants != nullptr) {
    ok &= file->Write("<< /Colorants ");
    ok &= colorants->WriteReference(file);
    ok &= file->Write(" >>\r\n");
  }
  ok &= file->Write("]\r\n");
  if (!ok) return false;
  return WPDFColorSpace::EndObject(file);
}

}  // namespace pympdf
