// Every rule that hangs on the PDF-version setting, for each value the
// setting can name and for values it cannot (which a settings object copied
// from a host's own implementation may still hold).

#include "settings/PDFVersion.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace pympdf {
namespace {

TEST(PDFVersion, PredicatesForEveryValue) {
  struct Row {
    int32_t value;
    int level;
    int32_t stored;
    bool pdfx, pdfa, pdfxOrPdfa, transparency, xmp, cidSet;
    std::string_view header;
    bool belowPDF15;
    int extensionLevel;
  };
  constexpr bool T = true, F = false;
  // value level stored  X  A  XorA transp xmp cidset header below1.5 ext
  const Row rows[] = {
      {-1, 0, 0, F, F, F, F, F, F, "1.3", F, 0},
      {0, 1, 0, F, F, F, F, F, F, "1.3", T, 0},  // PDF 1.3
      {1, 2, 1, F, F, F, T, F, F, "1.4", T, 0},  // PDF 1.4
      {2, 3, 2, F, F, F, T, F, F, "1.5", F, 0},  // PDF 1.5
      {3, 1, 3, T, F, T, F, F, F, "1.3", T, 0},  // PDF/X-1a
      {4, 1, 4, T, F, T, F, F, F, "1.3", T, 0},  // PDF/X-3
      {5, 2, 5, F, T, T, F, T, T, "1.4", T, 0},  // PDF/A-1b
      {6, 5, 6, F, F, F, T, F, F, "1.7", F, 0},  // PDF 1.7
      {7, 6, 7, F, F, F, T, F, F, "1.7", F, 3},  // PDF 1.7 extension level 3
      {8, 6, 8, F, F, F, T, F, F, "1.7", F, 3},  // the same
      {9, 0, 0, F, F, F, F, F, F, "1.3", F, 0},
      {10, 0, 3, F, F, F, F, F, F, "1.3", F, 0},  // stored as PDF/X-1a
      {11, 4, 11, T, F, T, T, T, T, "1.6", F, 0},  // PDF/X-4
      {12, 0, 0, F, F, F, F, F, F, "1.3", F, 0},
      {1000, 0, 0, F, F, F, F, F, F, "1.3", F, 0},
  };
  for (const Row& r : rows) {
    const PDFVersion v{r.value};
    const std::string label = "value " + std::to_string(r.value);
    EXPECT_EQ(GetCompatibilityLevel(v), r.level) << label;
    EXPECT_EQ(GetCompatibilityLevel(r.value), r.level) << label;
    EXPECT_EQ(MapPDFVersion(r.value), r.stored) << label;
    EXPECT_EQ(IsPDFX(v), r.pdfx) << label;
    EXPECT_EQ(IsPDFA(v), r.pdfa) << label;
    EXPECT_EQ(IsPDFXOrPDFA(v), r.pdfxOrPdfa) << label;
    EXPECT_EQ(AllowsTransparency(v), r.transparency) << label;
    EXPECT_EQ(HasXMPMetadata(v), r.xmp) << label;
    EXPECT_EQ(WritesCIDSet(v), r.cidSet) << label;
    EXPECT_EQ(HeaderVersion(v), r.header) << label;
    EXPECT_EQ(HasHeaderBelowPDF15(v), r.belowPDF15) << label;
    EXPECT_EQ(ExtensionLevel(v), r.extensionLevel) << label;
  }
}

}  // namespace
}  // namespace pympdf
