// The ToUnicode map of a composite font: its fixed head, its entries
// against the face's own character map as fontTools reads it, characters
// beyond the Basic Multilingual Plane, glyphs without a character and the
// block limit.

#include "fonts/PDFType0ToUnicodeMap.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>

#include "fonts/WPDFType0Font.h"
#include "host/fonts/FontStyle.h"
#include "support/TestContext.h"
#include "support/TestFonts.h"
#include "support/TestPdfDocument.h"

namespace pympdf {
namespace {

constexpr char kHead[] =
    "/CIDInit /ProcSet findresource begin\r\n12 dict begin\r\n"
    "begincmap\r\n"
    "CIDSystemInfo\r\n<< /Registry (Adobe)\r\n/Ordering (UCS) /Supplement 0 >> def\r\n"
    "/CMapName /Adobe-Identity-UCS def\r\n"
    "/CMapType 2 def\r\n"
    "1 begincodespacerange\r\n<0000> <FFFF>\r\nendcodespacerange\r\n";
constexpr char kTail[] = "endcmap CMapName currentdict /CMap defineresource pop end end\r\n";

// Glyph id -> the lowest character that maps to it, as fontTools reads the
// face's best character map.
std::map<uint32_t, char32_t> FontToolsReverseMap(const std::string& path) {
  const testing::CommandResult result = testing::RunFontTools(
      "from fontTools.ttLib import TTFont\n"
      "f = TTFont('" +
      path +
      "')\n"
      "r = {}\n"
      "for c, name in sorted(f.getBestCmap().items()):\n"
      "    r.setdefault(f.getGlyphID(name), c)\n"
      "for g, c in sorted(r.items()):\n"
      "    print(g, c)\n");
  EXPECT_EQ(result.exitCode, 0) << result.output;
  std::map<uint32_t, char32_t> map;
  std::istringstream in(result.output);
  for (uint32_t glyph = 0, character = 0; in >> glyph >> character;) map[glyph] = character;
  return map;
}

std::unique_ptr<WPDFType0Font> DejaVuSans(testing::TestContext& document) {
  std::unique_ptr<WPDFFont> font = WPDFFont::Create(u"/F1", u"", testing::FaceOf(u"DejaVu Sans"),
                                                    FontStyle::kNormal, &document, 1, 0);
  return std::unique_ptr<WPDFType0Font>(dynamic_cast<WPDFType0Font*>(font.release()));
}

std::string MapData(WPDFType0Font& font, bool* ok = nullptr) {
  const testing::Written written = testing::WriteObject(*font.ToUnicode());
  if (ok != nullptr) *ok = written.ok;
  return testing::StreamData(written.bytes);
}

// "A" and "a" (glyphs 36 and 68), the grinning face U+1F600 as one pair of
// surrogates, and ".null" (glyph 1), which no character gives and which is
// left out rather than mapped to U+0000.
TEST(ToUnicodeMap, EntriesOfASubsetByteForByte) {
  testing::TestFonts fonts;
  const std::map<uint32_t, char32_t> reverse =
      FontToolsReverseMap("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  uint32_t grinning = 0;
  for (const auto& [glyph, character] : reverse)
    if (character == 0x1F600) grinning = glyph;
  ASSERT_NE(grinning, 0u);
  ASSERT_EQ(reverse.at(36), U'A');
  ASSERT_EQ(reverse.at(68), U'a');
  ASSERT_FALSE(reverse.contains(1));

  testing::TestContext document;
  const std::unique_ptr<WPDFType0Font> font = DejaVuSans(document);
  ASSERT_NE(font, nullptr);
  font->subset = true;
  for (const uint32_t glyph : {36u, 68u, 1u, grinning}) font->UseGlyph(glyph);
  char hex[8];
  std::snprintf(hex, sizeof hex, "%04x", grinning);
  bool ok = false;
  EXPECT_EQ(MapData(*font, &ok), std::string(kHead) +
                                     "3 beginbfchar\r\n<0024> <0041>\r\n<0044> <0061>\r\n<" + hex +
                                     "> <d83dde00>\r\nendbfchar\r\n" + kTail);
  EXPECT_TRUE(ok);
}

// The whole face: every glyph with a character is there with the lowest
// character that gives it, in blocks of at most 100 entries.
TEST(ToUnicodeMap, EveryGlyphOfTheFaceInBlocksOfAHundred) {
  testing::TestFonts fonts;
  const std::map<uint32_t, char32_t> reverse =
      FontToolsReverseMap("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  ASSERT_GT(reverse.size(), 1000u);
  testing::TestContext document;
  const std::unique_ptr<WPDFType0Font> font = DejaVuSans(document);
  ASSERT_NE(font, nullptr);
  const std::string data = MapData(*font);
  ASSERT_TRUE(data.starts_with(kHead));
  ASSERT_TRUE(data.ends_with(std::string("endbfchar\r\n") + kTail));

  std::map<uint32_t, char32_t> mapped;
  std::istringstream lines(data.substr(std::string(kHead).size()));
  const std::regex single("<([0-9a-f]{4})> <([0-9a-f]{4})>\r");
  const std::regex pair("<([0-9a-f]{4})> <(d[89ab][0-9a-f]{2})(d[c-f][0-9a-f]{2})>\r");
  size_t blockSize = 0;
  size_t declared = 0;
  size_t blocks = 0;
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    if (std::sscanf(line.c_str(), "%zu beginbfchar", &declared) == 1) {
      ++blocks;
      blockSize = 0;
      EXPECT_LE(declared, 100u);
    } else if (line == "endbfchar\r") {
      EXPECT_EQ(blockSize, declared);
    } else if (std::regex_match(line, m, single)) {
      ++blockSize;
      mapped[std::stoul(m[1], nullptr, 16)] = static_cast<char32_t>(std::stoul(m[2], nullptr, 16));
    } else if (std::regex_match(line, m, pair)) {
      ++blockSize;
      const char32_t high = std::stoul(m[2], nullptr, 16), low = std::stoul(m[3], nullptr, 16);
      mapped[std::stoul(m[1], nullptr, 16)] = 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
    } else {
      EXPECT_TRUE(line.starts_with("endcmap ")) << line;
    }
  }
  EXPECT_EQ(blocks, (reverse.size() + 99) / 100);
  EXPECT_EQ(mapped, reverse);
}

// Without written glyphs the map has its head and tail and no block.
TEST(ToUnicodeMap, AFontWithoutWrittenGlyphsMapsNothing) {
  testing::TestFonts fonts;
  testing::TestContext document;
  const std::unique_ptr<WPDFType0Font> font = DejaVuSans(document);
  ASSERT_NE(font, nullptr);
  font->allGlyphs.clear();
  bool ok = false;
  EXPECT_EQ(MapData(*font, &ok), std::string(kHead) + kTail);
  EXPECT_TRUE(ok);
}

}  // namespace
}  // namespace pympdf
