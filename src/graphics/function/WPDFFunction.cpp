/*
 * Writes the entries shared by function dictionaries; a failed write does not stop the later ones
 * but makes the answer false.
 */
#include "graphics/function/WPDFFunction.h"

#include "pdf/file/WPDFFile.h"

namespace pympdf {

bool WPDFFunction::WriteHeader(WPDFFile* file) const {
  if (!WPDFFile::IsSound(file)) return false;
  bool ok = file->Printf("/FunctionType %i", functionType_);
  ok &= file->Write("\r\n");
  ok &= file->Printf("/Domain [%.3f %.3f]", domainLow, domainHigh);
  return ok & file->Write("\r\n");
}

}  // namespace pympdf
