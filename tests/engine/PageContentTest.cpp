// Pages exported through the engine carry content streams with their
// prologue (the colour context's rendering intent included) and epilogue, and the boxes a bleed
// export asks for.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "support/ExportFixture.h"
#include "support/PdfInspect.h"

namespace pympdf {
namespace {

using testing::ExportFixture;
using testing::kLetter;

TEST(PageContent, BleedExportBoxesAndBalancedContent) {
  for (bool compress : {false, true}) {
    ExportFixture fixture;
    fixture.AddDocument({kLetter, kLetter, kLetter});
    fixture.settings().SetPDFVersion(1);
    fixture.settings().SetIncludeBleed(true);
    fixture.settings().SetBleed(31750);  // an eighth of an inch: 9 points
    fixture.settings().SetCompressText(compress);
    ASSERT_TRUE(fixture.Export());
    EXPECT_TRUE(testing::QpdfCheckClean(fixture.output()));
    // The host was told the bleed it may draw into.
    ASSERT_EQ(fixture.calls.drawnPages.size(), 3u);
    EXPECT_EQ(fixture.calls.drawnPages[0].bleed, 31750);

    const std::string boxes = testing::Squeezed(fixture.PdfInfo("-box -f 1 -l 3"));
    for (const char* line :
         {"Page 2 MediaBox: -9.00 -9.00 621.00 801.00", "Page 2 CropBox: -9.00 -9.00 621.00 801.00",
          "Page 2 BleedBox: -9.00 -9.00 621.00 801.00", "Page 2 TrimBox: 0.00 0.00 612.00 792.00"})
      EXPECT_NE(boxes.find(line), std::string::npos) << line << "\n" << boxes;

    const auto contents = testing::PageContents(fixture.output());
    ASSERT_EQ(contents.size(), 3u);
    for (const std::string& content : contents) {
      EXPECT_TRUE(testing::Balanced(content));
      EXPECT_NE(content.find("-9.0000 -9.0000 630.0000 810.0000 re W*"), std::string::npos)
          << content;
    }
  }
}

// Content mode 1 leaves the host out but keeps the frame of every page: the
// same content a page gets whose host draws nothing, the bleed clip, the
// rendering-intent state every page shares and the clip's end included.
TEST(PageContent, ContentModeOneSkipsTheHostButKeepsTheFrame) {
  const std::string frame =
      "1.00000 0.00000 0.00000 1.00000 0.0000 0.0000 cm\r\n"
      "q\r\n-9.0000 -9.0000 630.0000 810.0000 re W*\r\nn\r\n/GS11 gs\r\nQ\r\n";
  for (int mode : {0, 1}) {
    ExportFixture fixture;
    fixture.AddDocument({kLetter, kLetter});
    fixture.settings().SetPageContentMode(mode);
    fixture.settings().SetIncludeBleed(true);
    fixture.settings().SetBleed(31750);  // 9 points
    ASSERT_TRUE(fixture.Export()) << mode;
    EXPECT_EQ(fixture.calls.drawnPages.size(), mode == 1 ? 0u : 2u) << mode;
    const auto contents = testing::PageContents(fixture.output());
    ASSERT_EQ(contents.size(), 2u) << mode;
    for (const std::string& content : contents) EXPECT_EQ(content, frame) << mode;
    EXPECT_TRUE(testing::QpdfCheckClean(fixture.output())) << mode;
  }
}

// Each page starts by selecting a graphics state whose /RI, as qpdf reads
// it, is the rendering intent of the document's colour context.
TEST(PageContent, EveryPageSelectsTheColorContextsRenderingIntent) {
  const struct {
    int32_t intent;
    const char* name;
  } cases[] = {{0, "/Perceptual"}, {3, "/AbsoluteColorimetric"}};
  const std::regex selection(
      "^1\\.00000 0\\.00000 0\\.00000 1\\.00000 0\\.0000 0\\.0000 cm\\s+/(GS[0-9]+) gs");
  for (const auto& c : cases) {
    ExportFixture fixture;
    fixture.AddDocument({kLetter, kLetter});
    // The export takes the colour context of the host's first document.
    fixture.hosts.front()->colorContext.SetRenderingIntent(c.intent);
    ASSERT_TRUE(fixture.Export()) << c.name;
    EXPECT_TRUE(testing::QpdfCheckClean(fixture.output())) << c.name;

    const auto contents = testing::PageContents(fixture.output());
    const auto objects = testing::QpdfObjects(fixture.output());
    std::vector<std::string> pages;
    for (const auto& [number, json] : objects)
      if (json.find(R"("/Type": "/Page")") != std::string::npos) pages.push_back(json);
    ASSERT_EQ(contents.size(), 2u) << c.name;
    ASSERT_EQ(pages.size(), 2u) << c.name;
    for (size_t i = 0; i < pages.size(); ++i) {
      std::smatch name;
      ASSERT_TRUE(std::regex_search(contents[i], name, selection)) << contents[i];
      std::smatch reference;
      const std::regex entry("\"/" + name[1].str() + R"(": "([0-9]+) 0 R")");
      ASSERT_TRUE(std::regex_search(pages[i], reference, entry)) << pages[i];
      const std::string& state = objects.at(static_cast<uint32_t>(std::stoul(reference[1])));
      EXPECT_NE(state.find(std::string(R"("/RI": ")") + c.name + "\""), std::string::npos)
          << c.name << state;
    }
  }
}

}  // namespace
}  // namespace pympdf
