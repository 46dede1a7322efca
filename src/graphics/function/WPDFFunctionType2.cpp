/*
 * Writes the entries of an interpolation function: the common header, the two end-value arrays and
 * the exponent, with three decimals a number.
 */
#include "graphics/function/WPDFFunctionType2.h"

#include "pdf/file/WPDFFile.h"

namespace pympdf {

namespace {

bool WriteList(WPDFFile* file, std::string_view key, const std::vector<double>& values) {
  bool ok = file->Write(key);
  ok &= file->Write("[");
  for (double value : values) {
    if (!file->Printf("%.3f", value) || !file->Write(" ")) {
      ok = false;
      break;
    }
  }
  ok &= file->Write("]");
  return ok & file->Write("\r\n");
}

}  // namespace

bool WPDFFunctionType2::WriteBody(WPDFFile* file) {
  if (!WPDFFile::IsSound(file)) return false;
  bool ok = WriteHeader(file);
  // Swapped at output alone, so c0 and c1 stay unchanged and writing again gives the same result.
  ok &= WriteList(file, "/C0 ", reversed ? c1 : c0);
  ok &= WriteList(file, "/C1 ", reversed ? c0 : c1);
  ok &= file->Printf("/N %.3f", exponent);
  return ok & file->Write("\r\n");
}

}  // namespace pympdf
