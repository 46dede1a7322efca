// Composite fonts of installed faces in whole exports, judged by real
// readers: qpdf checks the file and reads the objects back, poppler lists
// the fonts and extracts text through the ToUnicode maps. No program is
// embedded yet, so the glyphs a reader draws come from a face it
// substitutes; what is judged is the font's structure, its metrics and its
// text.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/WPDFDocument.h"
#include "fonts/PDFType0ToUnicodeMap.h"
#include "fonts/WPDFCIDFont.h"
#include "fonts/WPDFCIDFontDescriptor.h"
#include "fonts/WPDFCIDSet.h"
#include "fonts/WPDFFontResource.h"
#include "fonts/WPDFType0Font.h"
#include "graphics/WPDFMarkingContext.h"
#include "host/fonts/FontStyle.h"
#include "host/text/ZuvString.h"
#include "pympdf/PortDriver.h"
#include "settings/PDFVersion.h"
#include "support/ExportFixture.h"
#include "support/PdfInspect.h"
#include "support/TestFiles.h"
#include "support/TestFonts.h"
#include "support/TestPdfDocument.h"

namespace pympdf {
namespace {

using testing::ExportFixture;

WPDFDocument& DocumentOf(void* port) {
  return *static_cast<WPDFDocument*>(PortDriver(port).Table()->document);
}

std::string Squeezed(const std::string& command) {
  return testing::Squeezed(testing::RunCommand(command).output);
}

std::string ShowObject(const std::filesystem::path& pdf, uint32_t number) {
  return testing::RunCommand("qpdf --show-object=" + std::to_string(number) + " " +
                             testing::Quote(pdf))
      .output;
}

// A font of the page's resources, its glyphs for the text shown in it at
// (x, y) pt by a text object written into the page as a reader needs it;
// the text writer proper is not what is tested here.
struct ShownText {
  std::u16string family;
  std::u16string text;
  int x, y;
};

WPDFType0Font* ShowText(WPDFDocument& document, const ShownText& shown) {
  WPDFMarkingContext& page = *document.currentContext;
  WPDFFontResource* resource =
      page.Resources()->AddFont(testing::FaceOf(shown.family), FontStyle::kNormal);
  EXPECT_NE(resource, nullptr) << ZuvPlatform::ToUtf8(shown.family);
  if (resource == nullptr) return nullptr;
  auto* font = dynamic_cast<WPDFType0Font*>(resource->Font());
  std::vector<CGlbChar> glyphs;
  font->MapTextToGlyphs(shown.text, glyphs);
  std::string codes;
  for (const CGlbChar glyph : glyphs) codes += FormatText("%04x", glyph.Code());
  page.Write("BT " + ZuvPlatform::ToUtf8(resource->Name()) + " 20 Tf " + std::to_string(shown.x) +
             " " + std::to_string(shown.y) + " Td <" + codes + "> Tj ET\r\n");
  return font;
}

// Horizontal and vertical faces with EmbedFonts off: every font a Type 0
// font over a CID font with a ToUnicode map, the vertical one Identity-V,
// and the text comes back out exactly, the emoji through a surrogate pair;
// also when the file is encrypted (AES-128, opened without a password).
TEST(CompositeFontExport, FontsAreType0WithToUnicodeAndTheirTextExtracts) {
  testing::TestFonts testFonts;
  for (const bool encrypted : {false, true}) {
    SCOPED_TRACE(encrypted ? "encrypted" : "plain");
    ExportFixture fixture;
    fixture.settings().SetEmbedFonts(false);
    if (encrypted) {
      fixture.settings().SetEncryptionType(2);
      fixture.settings().SetPermissionsPassword(u"owner");
    }
    fixture.AddDocument({testing::kLetter});
    const std::vector<ShownText> shown = {
        {u"DejaVu Sans", u"Hello, W\u00F6rld \u00E9 \u2014 \U0001F600", 72, 700},
        {u"IPAexGothic", u"\u7E26\u66F8\u304D", 72, 600},
        {u"@IPAexGothic", u"\u7E26\u66F8\u304D", 400, 600},
    };
    fixture.calls.drawPage = [&](void* port, int32_t) {
      for (const ShownText& text : shown) ShowText(DocumentOf(port), text);
    };
    ASSERT_TRUE(fixture.Export());
    EXPECT_TRUE(testing::QpdfCheckClean(fixture.output()));
    EXPECT_EQ(fixture.OutputBytes().find("/Encrypt ") != std::string::npos, encrypted);
    EXPECT_EQ(fixture.OutputBytes().find("beginbfchar") != std::string::npos, !encrypted);

    const std::string fonts = Squeezed("pdffonts " + testing::Quote(fixture.output()));
    for (const char* line : {"\nDejaVuSans CID TrueType Identity-H no no yes",
                             "\nIPAexGothic CID TrueType Identity-H no no yes",
                             "\n@IPAexGothic CID TrueType Identity-V no no yes"})
      EXPECT_NE(fonts.find(line), std::string::npos) << line << "\n" << fonts;

    const std::string text =
        testing::RunCommand("pdftotext -raw " + testing::Quote(fixture.output()) + " -").output;
    EXPECT_NE(text.find("Hello, W\u00F6rld \u00E9 \u2014 \U0001F600"), std::string::npos) << text;
    // Once horizontally, once in the vertical face, which poppler gives a
    // character a line.
    std::string joined;
    for (const char c : text)
      if (c != '\n') joined += c;
    std::string::size_type first = joined.find("\u7E26\u66F8\u304D");
    ASSERT_NE(first, std::string::npos) << text;
    EXPECT_NE(joined.find("\u7E26\u66F8\u304D", first + 1), std::string::npos) << text;
  }
}

// The descriptor's values are the face's, at 1000 units per em, as fontTools
// reads them from the file; the widths qpdf reads are the face's advances.
TEST(CompositeFontExport, DescriptorAndWidthsAreTheFacesOwn) {
  testing::TestFonts testFonts;
  ExportFixture fixture;
  fixture.settings().SetEmbedFonts(false);
  fixture.AddDocument({testing::kLetter});
  uint32_t descriptor = 0;
  uint32_t widths = 0;
  fixture.calls.drawPage = [&](void* port, int32_t) {
    WPDFType0Font* font = ShowText(DocumentOf(port), {u"DejaVu Sans", u"AVA", 72, 700});
    ASSERT_NE(font, nullptr);
    font->subset = true;  // only the glyphs shown, so that /W stays short
    descriptor = font->Descendant()->Descriptor()->ObjectNumber();
    widths = font->widths->ObjectNumber();
  };
  ASSERT_TRUE(fixture.Export());
  EXPECT_TRUE(testing::QpdfCheckClean(fixture.output()));

  const testing::CommandResult read = testing::RunFontTools(R"(
from fontTools.ttLib import TTFont
f = TTFont('/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf')
s = lambda v: round(v * 1000 / f['head'].unitsPerEm)
h, o, c = f['head'], f['OS/2'], f.getBestCmap()
# Before OS/2 version 2 the heights are the tops of "H" and "x".
cap = o.sCapHeight if o.version >= 2 else f['glyf']['H'].yMax
xh = o.sxHeight if o.version >= 2 else f['glyf']['x'].yMax
print('<< /Ascent %d /AvgWidth %d /CapHeight %d /Descent %d /Flags 32 /FontBBox [ %d %d %d %d ]'
      ' /FontName /DejaVuSans /ItalicAngle 0 /Leading %d /MaxWidth %d /StemV 0'
      ' /Type /FontDescriptor /XHeight %d >>' % (
      s(o.sTypoAscender), s(o.xAvgCharWidth), s(cap), s(o.sTypoDescender),
      s(h.xMin), s(h.yMin), s(h.xMax), s(h.yMax), s(o.sTypoLineGap),
      s(f['hhea'].advanceWidthMax), s(xh)))
a, v = (f.getGlyphID(c[ord(x)]) for x in 'AV')
w = lambda g: s(f['hmtx'][f.getGlyphName(g)][0])
print('[ %d [ %d ] %d [ %d ] ]' % (a, w(a), v, w(v)) if a < v else '')
)");
  ASSERT_EQ(read.exitCode, 0) << read.output;
  std::istringstream lines(read.output);
  std::string expectedDescriptor, expectedWidths;
  std::getline(lines, expectedDescriptor);
  std::getline(lines, expectedWidths);
  // A subset's tag: six capitals and "+".
  const std::string shown = ShowObject(fixture.output(), descriptor);
  EXPECT_TRUE(std::regex_search(shown, std::regex("/FontName /[A-Z]{6}\\+DejaVuSans "))) << shown;
  EXPECT_EQ(std::regex_replace(shown, std::regex("/[A-Z]{6}\\+"), "/"), expectedDescriptor + "\n");
  EXPECT_EQ(ShowObject(fixture.output(), widths), expectedWidths + "\n");
}

// PDF/A-1b asks for fonts to be embedded, but no program is written yet:
// the descriptor then has no /FontFile and the file stays clean. Its CID
// set, read back by qpdf, marks exactly the CIDs of the /W array.
TEST(CompositeFontExport, PdfA1bCarriesACIDSetOfTheWrittenGlyphs) {
  testing::TestFonts testFonts;
  testing::TestPdfDocument pdf;
  pdf.settings().SetPDFVersion(static_cast<int32_t>(PDFVersion::kPDFA1b));
  pdf.settings().SetSubsetFonts(true);
  std::unique_ptr<WPDFFont> created =
      WPDFFont::Create(u"/F4", u"", testing::FaceOf(u"DejaVu Sans"), FontStyle::kNormal,
                       &pdf.document, pdf.document.NextObjectNumber(), 0);
  auto* font = dynamic_cast<WPDFType0Font*>(created.get());
  ASSERT_NE(font, nullptr);
  EXPECT_TRUE(font->embed);
  std::vector<CGlbChar> glyphs;
  font->MapTextToGlyphs(u"Sphinx of black quartz", glyphs);
  WPDFCIDFontDescriptor& descriptor = *font->Descendant()->Descriptor();
  ASSERT_NE(descriptor.CIDSet(), nullptr);
  const uint32_t cidSet = descriptor.CIDSet()->ObjectNumber();
  testing::ScratchDir dir;
  const std::filesystem::path file = dir / "pdfa.pdf";
  std::vector<WPDFObject*> objects = {font};
  ASSERT_TRUE(pdf.Write(file, objects));
  EXPECT_TRUE(font->subset);
  EXPECT_TRUE(testing::QpdfCheckClean(file));
  const std::string shown = ShowObject(file, descriptor.ObjectNumber());
  EXPECT_NE(shown.find("/CIDSet " + std::to_string(cidSet) + " 0 R"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("/FontFile"), std::string::npos) << shown;

  const std::string bitmap = testing::DecodedStreamData(file, cidSet);
  std::set<uint32_t> marked;
  for (uint32_t i = 0; i < bitmap.size() * 8; ++i)
    if ((static_cast<uint8_t>(bitmap[i / 8]) & (0x80 >> (i % 8))) != 0) marked.insert(i);
  // "first [ w ... ]" groups and "first last w" ranges, as qpdf shows them.
  std::set<uint32_t> listed;
  std::istringstream array(ShowObject(file, font->widths->ObjectNumber()));
  std::string token;
  array >> token;  // the array's "["
  while (array >> token && token != "]") {
    const uint32_t first = std::stoul(token);
    array >> token;
    if (token == "[") {
      uint32_t cid = first;
      while (array >> token && token != "]") listed.insert(cid++);
    } else {
      for (uint32_t cid = first; cid <= std::stoul(token); ++cid) listed.insert(cid);
      array >> token;  // the width
    }
  }
  EXPECT_EQ(listed.size(), 19u);  // the distinct letters and the blank
  EXPECT_EQ(marked, listed);
}

}  // namespace
}  // namespace pympdf
