/*
 * Answers the questions about a PDF version from one table, where each row gives the level,
 * header, extension level and standard. A value without a row gets a fixed fallback in each
 * function. The rules on XMP metadata and CIDSet name their versions directly, so a new row does
 * not reach them by itself.
 */
#include "settings/PDFVersion.h"

#include "pympdf/IPDFSettings.h"

namespace pympdf {

namespace {

enum class Standard { kNone, kPDFX, kPDFA };

struct VersionRow {
  PDFVersion version;
  // The level is a rank of its own, not the header's digit: PDF/A-1b has level 2 with header 1.4.
  int level;
  std::string_view header;
  int extensionLevel;
  Standard standard;
};

constexpr VersionRow kVersions[] = {
    {PDFVersion::kPDF13, 1, "1.3", 0, Standard::kNone},
    {PDFVersion::kPDF14, 2, "1.4", 0, Standard::kNone},
    {PDFVersion::kPDF15, 3, "1.5", 0, Standard::kNone},
    {PDFVersion::kPDFX1a, 1, "1.3", 0, Standard::kPDFX},
    {PDFVersion::kPDFX3, 1, "1.3", 0, Standard::kPDFX},
    {PDFVersion::kPDFA1b, 2, "1.4", 0, Standard::kPDFA},
    {PDFVersion::kPDF17, 5, "1.7", 0, Standard::kNone},
    {PDFVersion::kPDF17ExtensionLevel3, 6, "1.7", 3, Standard::kNone},
    {PDFVersion::kPDF17ExtensionLevel3Too, 6, "1.7", 3, Standard::kNone},
    {PDFVersion::kPDFX4, 4, "1.6", 0, Standard::kPDFX},
};

// Null means that the value names no version, and callers must handle it.
const VersionRow* RowOf(PDFVersion version) {
  for (const VersionRow& row : kVersions)
    if (row.version == version) return &row;
  return nullptr;
}

bool IsStandard(PDFVersion version, Standard standard) {
  const VersionRow* row = RowOf(version);
  return row != nullptr && row->standard == standard;
}

}  // namespace

PDFVersion PDFVersionOf(const IPDFSettings& settings) {
  // The conversion checks nothing: a setting of 9 gives a PDFVersion without a row.
  return PDFVersion{settings.GetPDFVersion()};
}

int GetCompatibilityLevel(PDFVersion version) {
  const VersionRow* row = RowOf(version);
  return row != nullptr ? row->level : 0;
}

int32_t MapPDFVersion(int32_t pdfVersion) {
  // 10 is an older value of the setting for PDF/X-1a.
  if (pdfVersion == 10) return static_cast<int32_t>(PDFVersion::kPDFX1a);
  // So 8 is kept, while 9 or -1 becomes 0, PDF 1.3.
  return RowOf(PDFVersion{pdfVersion}) != nullptr ? pdfVersion
                                                  : static_cast<int32_t>(PDFVersion::kPDF13);
}

bool IsPDFX(PDFVersion version) { return IsStandard(version, Standard::kPDFX); }

bool IsPDFA(PDFVersion version) { return IsStandard(version, Standard::kPDFA); }

bool HasRGBOutputIntent(PDFVersion version, int32_t objectColors) {
  return IsPDFA(version) && objectColors == 0;
}

bool IsPDFXOrPDFA(PDFVersion version) { return IsPDFX(version) || IsPDFA(version); }

bool AllowsTransparency(PDFVersion version) {
  // PDF/A-1b has level 2 and would pass on the level alone, hence the second test.
  return GetCompatibilityLevel(version) >= 2 && !IsPDFA(version);
}

bool HasXMPMetadata(PDFVersion version) {
  return version == PDFVersion::kPDFA1b || version == PDFVersion::kPDFX4;
}

bool WritesCIDSet(PDFVersion version) {
  return version == PDFVersion::kPDFA1b || version == PDFVersion::kPDFX4;
}

std::string_view HeaderVersion(PDFVersion version) {
  const VersionRow* row = RowOf(version);
  return row != nullptr ? row->header : "1.3";
}

bool HasHeaderBelowPDF15(PDFVersion version) {
  const VersionRow* row = RowOf(version);
  // The headers are compared as text, which works while the part after the point is one digit;
  // "1.10" would sort before "1.5".
  return row != nullptr && row->header < std::string_view("1.5");
}

int ExtensionLevel(PDFVersion version) {
  const VersionRow* row = RowOf(version);
  return row != nullptr ? row->extensionLevel : 0;
}

}  // namespace pympdf
