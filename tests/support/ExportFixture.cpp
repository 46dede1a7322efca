/*
 * Sets up an engine for one test, gives it documents to export and checks what it writes. The
 * constructor ties the engine's callbacks to the fixture's calls and its output to a path in the
 * scratch folder. Documents and a drawing function are added next, then Export runs the engine,
 * and pdfinfo can read the result.
 */
#include "support/ExportFixture.h"

#include <utility>

#include "host/text/ZuvString.h"
#include "support/PdfInspect.h"
#include "support/TestPdfDocument.h"

namespace pympdf::testing {

// Members are built in the order the header declares them, so home exists before the engine is
// fetched and dir before output_ is formed from it.
ExportFixture::ExportFixture() : engine(IPDFEngine::GetInstance()), output_(dir / "out.pdf") {
  engine->Initialize();
  InstallRecordingCallbacks(*engine, calls);
  settings().SetOutputFile(WidePath(output_).c_str());
}

std::shared_ptr<IPDFAppDocument> AddHostDocument(IPDFEngine& engine, FakeHostDocument& host,
                                                 const std::vector<tagSIZE>& sizes,
                                                 std::vector<std::u16string> names) {
  if (names.empty()) {
    for (size_t i = 1; i <= sizes.size(); ++i) {
      const std::string name = "Page " + std::to_string(i);
      // Copying char by char into UTF-16 is enough because these names are plain ASCII.
      names.emplace_back(name.begin(), name.end());
    }
  }
  auto document = engine.CreateAppDocument();
  document->SetHost(&host);
  document->SetPageCount(static_cast<int>(sizes.size()));
  document->SetFirstPage(1);
  document->SetCurrentPage(1);
  document->SetPageSizes(sizes);
  document->SetPageNames(names);
  return document;
}

std::shared_ptr<IPDFAppDocument> ExportFixture::AddDocument(const std::vector<tagSIZE>& sizes,
                                                            std::vector<std::u16string> names) {
  // The engine's document keeps a raw pointer to its host; holding each host by unique_ptr keeps
  // that address fixed when the vector grows.
  hosts.push_back(std::make_unique<FakeHostDocument>());
  return AddHostDocument(*engine, *hosts.back(), sizes, std::move(names));
}

void ExportFixture::DrawPagesWith(std::function<void(const PortDriver&)> draw) {
  calls.drawPage = [draw = std::move(draw)](void* port, int32_t) {
    const PortDriver driver(port);
    // A failed assertion leaves this lambda only: draw is skipped for the page, while the export
    // goes on.
    ASSERT_TRUE(driver.IsOpen());
    draw(driver);
  };
}

void ExportFixture::KeepColoursAsDrawn() {
  settings().SetObjectColors(3);
  settings().SetEmbedColorProfile(false);
}

bool ExportFixture::Export(IPDFProgress* progress) {
  const bool ok = engine->Export(progress);
  // An unbalanced stream fails the test through EXPECT_TRUE but leaves the engine's own answer
  // unchanged.
  if (ok && std::filesystem::exists(output_)) {
    EXPECT_TRUE(ContentStreamsBalanced(output_, ZuvPlatform::ToUtf8(settings().GetOpenPassword())));
  }
  return ok;
}

std::string ExportFixture::PdfInfo(const std::string& arguments) const {
  return RunCommand("pdfinfo " + arguments + " " + Quote(output_)).output;
}

int ExportFixture::PdfInfoPageCount() const {
  const std::string pages = PdfinfoField(PdfInfo(), "Pages");
  return pages.empty() ? -1 : std::stoi(pages);
}

}  // namespace pympdf::testing
