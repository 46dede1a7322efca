/*
 * Writes a complete three-page file through the page tree, pages and content streams, then has
 * qpdf and pdfinfo judge it. WriteThreePages plays the part of the export: it sets up the catalog,
 * tree and resources, writes the header, and then opens, draws, closes and writes one page at a
 * time. DrawPage leaves a clip or a text object open on purpose, so that the end of the page
 * content has to close it. The tree, catalog and cross-reference table come last.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "engine/WPDFAppDocument.h"
#include "engine/WPDFDocument.h"
#include "graphics/WPDFMarkingContext.h"
#include "pdf/document/WPDFPage.h"
#include "pdf/document/WPDFPageTree.h"
#include "support/PdfInspect.h"
#include "support/SettingsDocument.h"
#include "support/TestFiles.h"

namespace pympdf {
namespace {

using testing::Balanced;
using testing::QpdfCheckClean;
using testing::Quote;
using testing::RunCommand;
using testing::ScratchDir;
using testing::SettingsDocument;
using testing::Squeezed;

bool WriteCatalog(WPDFDocument* document, WPDFFile* file) {
  bool ok = file->Write("<<\r\n/Type /Catalog\r\n/Pages ");
  ok &= document->pageTree->WriteReference(file);
  ok &= file->Write("\r\n>>\r\n");
  return ok;
}

// What the host draws: a nested transform and a filled square; on the
// second page it leaves a clip open, on the third a text object.
void DrawPage(WPDFDocument& document, WPDFMarkingContext& content, int pageNumber) {
  // The save and restore pair keeps the shift of the matrix to the square alone.
  ASSERT_TRUE(content.SaveState());
  MATRIX m;
  m.m[2] = 36;
  m.m[5] = 36;
  ASSERT_TRUE(content.ConcatMatrix(m));
  ASSERT_TRUE(content.Printf("%.4f %.4f %.4f %.4f re\r\nf\r\n", 0.0, 0.0, 100.0, 100.0));
  ASSERT_TRUE(content.RestoreState());
  if (pageNumber == 2) {
    // Coordinates are in units of 254000 to the inch, so this is 200 points. Multiplying first
    // keeps the precision: the result is 705555, whereas dividing first would give 705400.
    const ClipRecord clip = ClipRecord::Rectangle({0, 200 * 254000 / 72, 200 * 254000 / 72, 0});
    ASSERT_EQ(content.PushClip(&clip, 1), WPDFMarkingContext::kDone);
  }
  if (pageNumber == 3) {
    ASSERT_TRUE(content.Write("BT\r\n"));
    // The operator was written as raw text, so the layout state must be told of the open text
    // object by hand, or the end of the page could not know of it.
    document.textLayout.textObjectOpen = 1;
  }
}

// Writes a file of three Letter pages through the page tree, the pages and
// their content streams, with the bleed on.
void WriteThreePages(SettingsDocument& fixture, const std::filesystem::path& path) {
  WPDFDocument& document = fixture.document;
  document.ResetXref();
  WPDFFile file;
  ASSERT_TRUE(file.Create(testing::WidePath(path)));
  // The catalog takes its number before the page tree exists. This works because the lambda runs
  // only when the catalog is written, by which time the tree is there to be referred to.
  document.catalog = std::make_unique<WPDFWriteRedirectObject>(
      &document, document.NextObjectNumber(), 0, "Catalog",
      [&document](WPDFFile* out) { return WriteCatalog(&document, out); });
  document.pageTree =
      std::make_unique<WPDFPageTree>(&document, document.NextObjectNumber(), 0, "WPDFPageTree");
  document.documentResources = std::make_unique<WPDFResources>(&document, nullptr);
  auto app = std::make_shared<WPDFAppDocument>();
  // Letter: 2159000 / 254000 is 8.5 inches and 2794000 / 254000 is 11.
  app->SetPageSizes({{2159000, 2794000}, {2159000, 2794000}, {2159000, 2794000}});
  ASSERT_TRUE(document.WriteHeader(&file, fixture.settings().GetPDFVersion(), 1));

  for (uint32_t n = 1; n <= 3; ++n) {
    WPDFPage* page = document.pageTree->AddPage(
        n, std::make_unique<WPDFPage>(&document, document.NextObjectNumber(), n, app, n, true));
    document.currentPage = page;
    // This creates the content stream, so it must come before ContentStream is asked for.
    ASSERT_TRUE(page->BeginContent());
    auto* content = static_cast<WPDFMarkingContext*>(page->ContentStream());
    document.currentContext = content;
    // The text layout and the content stream have to know each other before drawing starts, as
    // each page has a new stream but all share the document's layout.
    document.textLayout.BeginPage(content);
    content->textLayout = &document.textLayout;
    EXPECT_EQ(content->BeginPageContent(), 0);
    DrawPage(document, *content, static_cast<int>(n));
    EXPECT_EQ(content->EndPageContent(), 0);
    document.currentContext = nullptr;
    // The page writes its content stream along with itself, so the content must be finished by
    // now.
    ASSERT_TRUE(page->WriteIndirectObject(&file));
  }
  ASSERT_TRUE(document.pageTree->WriteIndirectObject(&file));
  ASSERT_TRUE(document.catalog->WriteIndirectObject(&file));
  // The table needs the offset of every object, so nothing may be written after the catalog.
  ASSERT_TRUE(document.WriteXrefAndTrailer(&file));
  ASSERT_TRUE(file.Close());
}

// Runs of blanks as one, since pdfinfo aligns its columns.
TEST(PageFile, ThreeBleedPagesPassQpdfWithTheirBoxesAndBalancedContent) {
  for (bool compress : {false, true}) {
    SettingsDocument fixture;
    IPDFSettings& settings = fixture.settings();
    settings.SetPDFVersion(1);
    settings.SetIncludeBleed(true);
    // 31750 / 254000 of an inch is 9 points.
    settings.SetBleed(31750);
    settings.SetCompressText(compress);
    ScratchDir dir;
    const auto pdf = dir / "pages.pdf";
    WriteThreePages(fixture, pdf);
    // A failed ASSERT in the helper only leaves the helper, so the test has to stop itself before
    // it examines an incomplete file.
    if (HasFatalFailure()) return;
    EXPECT_TRUE(QpdfCheckClean(pdf));

    const auto info = RunCommand("pdfinfo -box -f 1 -l 3 " + Quote(pdf));
    ASSERT_EQ(info.exitCode, 0) << info.output;
    EXPECT_NE(info.output.find("Pages:           3"), std::string::npos) << info.output;
    const std::string boxes = Squeezed(info.output);
    // The media, crop and bleed boxes reach 9 points past the Letter page on each side, 612 + 9 =
    // 621 and 792 + 9 = 801, while the trim box stays at the page.
    for (const char* line :
         {"Page 3 MediaBox: -9.00 -9.00 621.00 801.00", "Page 3 CropBox: -9.00 -9.00 621.00 801.00",
          "Page 3 BleedBox: -9.00 -9.00 621.00 801.00", "Page 3 TrimBox: 0.00 0.00 612.00 792.00"})
      EXPECT_NE(boxes.find(line), std::string::npos) << line << "\n" << info.output;

    // Each page's content stream takes the number after the page's.
    for (const WPDFPage* page :
         {fixture.document.pageTree->Kids()[1].get(), fixture.document.pageTree->Kids()[2].get(),
          fixture.document.pageTree->Kids()[3].get()}) {
      // qpdf undoes the compression here, so the same expectations hold for both passes of the
      // loop.
      const auto content =
          RunCommand("qpdf --show-object=" + std::to_string(page->ObjectNumber() + 1) +
                     " --filtered-stream-data " + Quote(pdf));
      ASSERT_EQ(content.exitCode, 0) << content.output;
      EXPECT_TRUE(Balanced(content.output)) << "page " << page->PageNumber();
      // The content must open with the clip to the bleed box: it starts at -9 and measures 612 +
      // 18 = 630 by 792 + 18 = 810.
      EXPECT_EQ(content.output.find("1.00000 0.00000 0.00000 1.00000 0.0000 0.0000 cm\r\nq\r\n"
                                    "-9.0000 -9.0000 630.0000 810.0000 re W*\r\nn\r\n"),
                0u)
          << content.output;
    }
  }
}

}  // namespace
}  // namespace pympdf
