// Font resources of a page read back from whole exports by real readers.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/WPDFDocument.h"
#include "fonts/WPDFFont.h"
#include "fonts/WPDFFontResource.h"
#include "graphics/WPDFMarkingContext.h"
#include "host/fonts/FontStyle.h"
#include "pympdf/PortDriver.h"
#include "support/ExportFixture.h"
#include "support/PdfInspect.h"
#include "support/TestFiles.h"
#include "support/TestFonts.h"

namespace pympdf {
namespace {

using testing::ExportFixture;

WPDFResources& PageResources(void* port) {
  auto* document = static_cast<WPDFDocument*>(PortDriver(port).Table()->document);
  return *document->currentContext->Resources();
}

std::string ShowObject(const std::filesystem::path& pdf, uint32_t number) {
  return testing::RunCommand("qpdf --show-object=" + std::to_string(number) + " " +
                             testing::Quote(pdf))
      .output;
}

// No installed face is of the family Helvetica (fontconfig's metric alias
// does not count), so the page refers to the standard font by name.
TEST(FontResourceExport, StandardFontWithoutAFaceIsABareType1Reference) {
  testing::TestFonts testFonts;
  ExportFixture fixture;
  fixture.AddDocument({testing::kLetter});
  uint32_t fontNumber = 0;
  fixture.calls.drawPage = [&](void* port, int32_t) {
    WPDFFontResource* helvetica = PageResources(port).AddFontByName(u"Helvetica");
    ASSERT_NE(helvetica, nullptr);
    EXPECT_EQ(helvetica->Face(), WPDFFontResource::kNoFace);
    fontNumber = helvetica->FontObjectNumber();
  };
  ASSERT_TRUE(fixture.Export());
  EXPECT_TRUE(testing::QpdfCheckClean(fixture.output()));
  EXPECT_EQ(ShowObject(fixture.output(), fontNumber),
            "<< /BaseFont /Helvetica /Name /Helv /Subtype /Type1 /Type /Font >>\n");
  const std::string fonts =
      testing::Squeezed(testing::RunCommand("pdffonts " + testing::Quote(fixture.output())).output);
  EXPECT_NE(fonts.find("\nHelvetica Type 1 Standard no no no"), std::string::npos) << fonts;
}

// A face's font is written whole with what it owns; a font that cannot be
// made leaves no trace and does not fail the export.
TEST(FontResourceExport, FaceFontIsWrittenAndAFontThatCannotBeMadeIsLeftOut) {
  testing::TestFonts testFonts;
  ExportFixture fixture;
  fixture.AddDocument({testing::kLetter});
  fixture.calls.drawPage = [&](void* port, int32_t) {
    const int32_t face = testing::FaceOf(u"DejaVu Sans");
    ASSERT_GE(face, 0);
    EXPECT_NE(PageResources(port).AddFont(face, FontStyle::kBold), nullptr);
    EXPECT_EQ(PageResources(port).AddFont(99999, FontStyle::kNormal), nullptr);
  };
  ASSERT_TRUE(fixture.Export());
  EXPECT_TRUE(testing::QpdfCheckClean(fixture.output()));
  const std::string fonts =
      testing::Squeezed(testing::RunCommand("pdffonts " + testing::Quote(fixture.output())).output);
  EXPECT_NE(fonts.find("\nDejaVuSans-Bold CID Type 0 Identity-H"), std::string::npos) << fonts;
  EXPECT_EQ(std::count(fonts.begin(), fonts.end(), '\n'), 3) << fonts;  // heading, rule, one font
}

}  // namespace
}  // namespace pympdf
