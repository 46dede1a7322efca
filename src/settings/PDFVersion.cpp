#include "settings/PDFVersion.h"

namespace pympdf {

int GetCompatibilityLevel(int32_t pdfVersion) {
  switch (pdfVersion) {
    case 0: case 3: case 4: return 1;
    case 1: case 5: return 2;
    case 2: return 3;
    case 11: return 4;
    case 6: return 5;
    case 7: case 8: return 6;
    default: return 0;
  }
}

int32_t MapPDFVersion(int32_t pdfVersion) {
  if (pdfVersion == 10) return 3;
  if (pdfVersion == 9) return 0;
  return (pdfVersion >= 0 && pdfVersion <= 8) || pdfVersion == 11 ? pdfVersion : 0;
}

bool IsPDFX(int32_t pdfVersion) {
  return pdfVersion == 3 || pdfVersion == 4 || pdfVersion == 11;
}

bool IsPDFXOrPDFA(int32_t pdfVersion) { return IsPDFX(pdfVersion) || pdfVersion == 5; }

bool HasHeaderBelowPDF15(int32_t pdfVersion) {
  switch (pdfVersion) {
    case 0: case 1: case 3: case 4: case 5: return true;
    default: return false;
  }
}

}  // namespace pympdf
