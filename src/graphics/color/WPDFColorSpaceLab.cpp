/*
 * Writes the Lab array, leaving out an optional dictionary entry only when its values exactly
 * equal the PDF default.
 */
#include "graphics/color/WPDFColorSpaceLab.h"

#include <span>

#include "pdf/file/WPDFFile.h"

namespace pympdf {

namespace {

// "[ v v v ]": each value after a blank, a blank before the bracket.
bool WriteValues(WPDFFile* file, std::span<const double> values) {
  bool ok = file->Write("[");
  for (double v : values) ok &= file->Printf(" %f", v);
  return ok & file->Write(" ]");
}

}  // namespace

bool WPDFColorSpaceLab::WriteBody(WPDFFile* file) {
  if (!WPDFFile::IsSound(file)) return false;
  bool ok = file->Write("[");
  ok &= file->Write(Family());
  ok &= file->Write("\r\n<<\r\n/WhitePoint ");
  ok &= WriteValues(file, whitePoint);
  ok &= file->Write("\r\n");
  // One nonzero component is enough for all three to be written.
  if (blackPoint != std::array<double, 3>{0.0, 0.0, 0.0}) {
    ok &= file->Write("/BlackPoint ");
    ok &= WriteValues(file, blackPoint);
  }
  // The member's initial range of -128 to 127 differs from the PDF default, so an untouched space
  // still writes /Range.
  if (range != std::array<double, 4>{-100.0, 100.0, -100.0, 100.0}) {
    ok &= file->Write("/Range ");
    ok &= WriteValues(file, range);
  }
  ok &= file->Write(">>\r\n");
  ok &= file->Write("]");
  return ok & file->Write("\r\n");
}

}  // namespace pympdf
