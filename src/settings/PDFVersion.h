#pragma once
// The PDF-version setting: 0 PDF 1.3, 1 PDF 1.4, 2 PDF 1.5, 3 PDF/X-1a,
// 4 PDF/X-3, 5 PDF/A-1b, 6 PDF 1.7, 7 and 8 PDF 1.7 extension level 3,
// 11 PDF/X-4 (header 1.6).

#include <cstdint>

namespace pympdf {

// The level that gates features in every writer: 1 for 0, 3, 4; 2 for 1,
// 5; 3 for 2; 4 for 11; 5 for 6; 6 for 7 and 8; 0 for any other value.
int GetCompatibilityLevel(int32_t pdfVersion);

// What the setting stores for a value: 10 becomes 3, and every value that
// names no version becomes 0.
int32_t MapPDFVersion(int32_t pdfVersion);

// PDF/X-1a, PDF/X-3 and PDF/X-4.
bool IsPDFX(int32_t pdfVersion);
// The PDF/X versions and PDF/A-1b.
bool IsPDFXOrPDFA(int32_t pdfVersion);
// Versions written with a header below %PDF-1.5.
bool HasHeaderBelowPDF15(int32_t pdfVersion);

}  // namespace pympdf
