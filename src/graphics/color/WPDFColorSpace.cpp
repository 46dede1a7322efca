/*
 * Writes the array in one piece, for example "[/ICCBased 12 0 R]"; the family's trailing blank
 * separates it from what follows.
 */
#include "graphics/color/WPDFColorSpace.h"

#include "pdf/file/WPDFFile.h"

namespace pympdf {

bool WPDFColorSpace::WriteBody(WPDFFile* file) {
  if (!WPDFFile::IsSound(file)) return false;
  bool ok = file->Write("[");
  ok &= file->Write(family_);
  ok &= file->Write(extraOperands);
  if (referenced != nullptr) ok &= referenced->WriteReference(file);
  ok &= file->Write("]");
  return ok & file->Write("\r\n");
}

}  // namespace pympdf
