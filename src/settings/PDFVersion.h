#pragma once
// The PDF-version setting as a type, and every rule that hangs on it. The
// settings interface carries the version as a number, since that is what a
// host stores; code inside the library turns the number into a PDFVersion
// (PDFVersionOf) and asks the predicates here instead of comparing numbers,
// so that each rule ("PDF/X or PDF/A", "writes a CIDSet") is spelled once.
//
// A PDFVersion may hold a number that names no version: a settings object
// copied from a host's own implementation keeps whatever that returned.
// Such a value has compatibility level 0, belongs to no standard, has no
// extension level and is written with the oldest header, 1.3.

#include <cstdint>
#include <string_view>

namespace pympdf {

class IPDFSettings;

enum class PDFVersion : int32_t {
  kPDF13 = 0,
  kPDF14 = 1,
  kPDF15 = 2,
  kPDFX1a = 3,
  kPDFX3 = 4,
  kPDFA1b = 5,
  kPDF17 = 6,
  // Two setting values name PDF 1.7 with Adobe extension level 3; the
  // export writes both alike.
  kPDF17ExtensionLevel3 = 7,
  kPDF17ExtensionLevel3Too = 8,
  kPDFX4 = 11,  // written as PDF 1.6
};

PDFVersion PDFVersionOf(const IPDFSettings& settings);

// The level that gates features in every writer: 1 for PDF 1.3, PDF/X-1a
// and PDF/X-3; 2 for PDF 1.4 and PDF/A-1b; 3 for PDF 1.5; 4 for PDF/X-4;
// 5 for PDF 1.7; 6 for PDF 1.7 extension level 3; 0 for any other value.
int GetCompatibilityLevel(PDFVersion version);
// The same for a value as the settings hold it.
inline int GetCompatibilityLevel(int32_t pdfVersion) {
  return GetCompatibilityLevel(PDFVersion{pdfVersion});
}

// What the setting stores for a value: 10 becomes PDF/X-1a, and every value
// that names no version becomes PDF 1.3.
int32_t MapPDFVersion(int32_t pdfVersion);

// PDF/X-1a, PDF/X-3 and PDF/X-4.
bool IsPDFX(PDFVersion version);
// PDF/A-1b.
bool IsPDFA(PDFVersion version);
// The versions whose standard forbids encryption, needs an output intent
// and has fonts embedded.
bool IsPDFXOrPDFA(PDFVersion version);
// The output intent of a PDF/A file whose colours are written in RGB is an
// RGB condition; every other output intent is a CMYK one.
bool HasRGBOutputIntent(PDFVersion version, int32_t objectColors);
// Transparency needs PDF 1.4 and is forbidden by PDF/A-1.
bool AllowsTransparency(PDFVersion version);
// PDF/A-1b and PDF/X-4 carry the document's XMP metadata stream.
bool HasXMPMetadata(PDFVersion version);
// PDF/A-1b and PDF/X-4 demand a CIDSet in every CID font descriptor.
bool WritesCIDSet(PDFVersion version);

// The version in the file header, "1.3" to "1.7".
std::string_view HeaderVersion(PDFVersion version);
// Versions written with a header below 1.5; false for a value that names
// no version.
bool HasHeaderBelowPDF15(PDFVersion version);
// Adobe's extension level declared in the catalog: 3 for the extension
// level 3 versions, 0 (none) for every other.
int ExtensionLevel(PDFVersion version);

}  // namespace pympdf
