// The host's text in whole exports, judged by real readers: where the
// words land, which fonts the file names, and the text they extract.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "host/fonts/PymFntEngine.h"
#include "host/text/ZuvString.h"
#include "pympdf/HostFonts.h"
#include "pympdf/PortDriver.h"
#include "support/ExportFixture.h"
#include "support/HostDrawing.h"
#include "support/HostTextDrawing.h"
#include "support/PdfInspect.h"
#include "support/TestFiles.h"
#include "support/TestFonts.h"

namespace pympdf {
namespace {

using testing::ExportFixture;
using testing::In;
using testing::kInch;

constexpr int32_t kSize = 18 * kInch / 72;  // 18 pt
// kLetter, whose host coordinates are centred on the page.
constexpr double kHalfWidth = 4.25, kHalfHeight = 5.5;  // inches

using HostWord = testing::HostTextLine;

const std::vector<HostWord>& SampleWords() {
  static const std::vector<HostWord> words = {
      {u"DejaVu Sans", u"Hello,", -3.25, 4.5},     {u"DejaVu Sans", u"Wörld", -3.25, 3.5},
      {u"DejaVu Sans", u"é", -3.25, 2.5},          {u"DejaVu Sans", u"—", -3.25, 1.5},
      {u"DejaVu Sans", u"\U0001F600", -3.25, 0.5}, {u"@IPAexGothic", u"縦書き", 1.0, 4.5, true},
  };
  return words;
}

int32_t DrawWord(const PortDriver& port, const HostWord& word, int32_t angle = 0) {
  return testing::DrawHostText(port, word, kSize, angle);
}

struct WordBox {
  double xMin, yMin, xMax, yMax;  // points, y down from the top
  std::string text;
};

std::vector<WordBox> WordBoxes(const std::filesystem::path& pdf, int page = 0) {
  std::string range = page > 0 ? " -f " + std::to_string(page) + " -l " + std::to_string(page) : "";
  const std::string html =
      testing::RunCommand("pdftotext -bbox" + range + " " + testing::Quote(pdf) + " -").output;
  const std::regex word(
      R"re(<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="([-0-9.]+)" yMax="([-0-9.]+)">([^<]*)</word>)re");
  std::vector<WordBox> boxes;
  for (auto m = std::sregex_iterator(html.begin(), html.end(), word); m != std::sregex_iterator();
       ++m)
    boxes.push_back(
        {std::stod((*m)[1]), std::stod((*m)[2]), std::stod((*m)[3]), std::stod((*m)[4]), (*m)[5]});
  return boxes;
}

// Exports one page with the sample words, fonts referenced, not embedded.
void ExportSample(ExportFixture& fixture) {
  fixture.settings().SetEmbedFonts(false);
  fixture.AddDocument({testing::kLetter});
  fixture.DrawPagesWith([](const PortDriver& port) {
    for (const HostWord& word : SampleWords()) EXPECT_EQ(DrawWord(port, word), PortResult::kDone);
  });
  ASSERT_TRUE(fixture.Export());
}

// The reader's box of a word where the host put it: a horizontal word
// starts at its x with its baseline inside its box. A vertical column is a
// box of one em a character across the host's column (readers differ by a
// fraction of an em in where they put a vertical glyph's box about its
// origin). Null when no box is there.
const WordBox* BoxOf(const std::vector<WordBox>& boxes, const HostWord& word) {
  const double x = (word.x + kHalfWidth) * 72, fromTop = (kHalfHeight - word.y) * 72;
  const double em = kSize * 72.0 / kInch;
  const auto at = std::ranges::find_if(boxes, [&](const WordBox& b) {
    if (word.vertical)
      return std::abs(b.yMax - b.yMin - static_cast<double>(word.text.size()) * em) <= 1.0 &&
             std::abs(b.yMin - fromTop) <= em && b.xMin <= x + em / 2 && x + em / 2 <= b.xMax;
    return std::abs(b.xMin - x) <= 1.0 && b.yMin <= fromTop && fromTop <= b.yMax;
  });
  return at != boxes.end() ? &*at : nullptr;
}

TEST(TextExport, WordsLandWhereTheHostPlacedThem) {
  testing::TestFonts fonts;
  ExportFixture fixture;
  const uint64_t opened = host::FontFileOpenCountForTesting();
  ExportSample(fixture);
  // Each face's file is opened once, not once a character.
  EXPECT_LE(host::FontFileOpenCountForTesting() - opened, 3u);
  EXPECT_TRUE(testing::QpdfCheckClean(fixture.output()));
  const std::vector<WordBox> boxes = WordBoxes(fixture.output());
  for (const HostWord& word : SampleWords())
    EXPECT_NE(BoxOf(boxes, word), nullptr) << ZuvPlatform::ToUtf8(word.text);
}

TEST(TextExport, ReadersExtractTheTextFromTheCompositeFonts) {
  testing::TestFonts fonts;
  ExportFixture fixture;
  ExportSample(fixture);
  const std::string listing =
      testing::Squeezed(testing::RunCommand("pdffonts " + testing::Quote(fixture.output())).output);
  EXPECT_NE(listing.find("DejaVuSans CID TrueType Identity-H no no yes"), std::string::npos)
      << listing;
  EXPECT_NE(listing.find("@IPAexGothic CID TrueType Identity-V no no yes"), std::string::npos)
      << listing;
  // Each word reads as the host wrote it, where the host put it.
  const std::vector<WordBox> boxes = WordBoxes(fixture.output());
  for (const HostWord& word : SampleWords()) {
    const WordBox* box = BoxOf(boxes, word);
    ASSERT_NE(box, nullptr) << ZuvPlatform::ToUtf8(word.text);
    EXPECT_EQ(box->text, ZuvPlatform::ToUtf8(word.text));
  }
}

// Text in a clip, a group and a symbol, between saved states and on a
// second page: every string a reader shows has its font, so no reader
// complains and every word is found where it was drawn.
TEST(TextExport, TextStateHoldsAcrossSavedStatesObjectsAndPages) {
  testing::TestFonts fonts;
  ExportFixture fixture;
  fixture.settings().SetEmbedFonts(false);
  fixture.AddDocument({testing::kLetter, testing::kLetter});
  const auto word = [](double y) { return HostWord{u"DejaVu Sans", u"Word", -3.25, y}; };
  fixture.DrawPagesWith([&](const PortDriver& port) {
    EXPECT_EQ(DrawWord(port, word(4.5)), PortResult::kDone);
    ASSERT_EQ(port.PushClipRect({In(-4), In(4), In(0), In(3)}), PortResult::kDone);
    EXPECT_EQ(DrawWord(port, word(3.5)), PortResult::kDone);
    ASSERT_EQ(port.PopClip(), PortResult::kDone);
    EXPECT_EQ(DrawWord(port, word(2.5)), PortResult::kDone);
    ASSERT_EQ(port.BeginGroup(), PortResult::kDone);
    EXPECT_EQ(DrawWord(port, word(1.5)), PortResult::kDone);
    ASSERT_EQ(port.EndGroup(), PortResult::kDone);
    // Defined once, on the first page; placed on both.
    if (port.BeginSymbol(1, {In(-4), In(1), In(0), In(0)}) == PortResult::kDone) {
      EXPECT_EQ(DrawWord(port, word(0.5)), PortResult::kDone);
      ASSERT_EQ(port.EndSymbol(), PortResult::kDone);
    }
    ASSERT_EQ(port.PlaceSymbol(1), PortResult::kDone);
    port.EndPlacement();
    EXPECT_EQ(DrawWord(port, word(-0.5)), PortResult::kDone);
    // A turned word last.
    EXPECT_EQ(DrawWord(port, word(-1.5), 30000000), PortResult::kDone);
  });
  ASSERT_TRUE(fixture.Export());
  EXPECT_TRUE(testing::QpdfCheckClean(fixture.output()));
  for (int page = 1; page <= 2; ++page) {
    const testing::CommandResult text =
        testing::RunCommand("pdftotext -f " + std::to_string(page) + " -l " + std::to_string(page) +
                            " " + testing::Quote(fixture.output()) + " /dev/null");
    EXPECT_EQ(text.output, "") << "page " << page;
    const std::vector<WordBox> boxes = WordBoxes(fixture.output(), page);
    for (const double y : {4.5, 3.5, 2.5, 1.5, 0.5, -0.5, -1.5}) {
      const double fromTop = (kHalfHeight - y) * 72;
      EXPECT_TRUE(std::ranges::any_of(boxes,
                                      [&](const WordBox& b) {
                                        return std::abs(b.xMin - 72) <= 1.0 && b.yMin <= fromTop &&
                                               fromTop <= b.yMax;
                                      }))
          << "page " << page << ", word at " << y << " in";
    }
  }
}

}  // namespace
}  // namespace pympdf
