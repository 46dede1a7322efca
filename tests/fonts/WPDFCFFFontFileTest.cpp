/*
 * Takes an installed face through the making of its embedded CFF program and checks what reaches
 * the PDF object. MakeFont creates the font over a test document, and Program finds the font file
 * behind its descriptor. The tests then alter the font before the program is read or written. When
 * the steps are run by hand their order is PrepareData, BuildProgram, FinishData and then the
 * write.
 */
#include "fonts/WPDFCFFFontFile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "fonts/WPDFCIDFont.h"
#include "fonts/WPDFCIDFontDescriptor.h"
#include "fonts/WPDFType0Font.h"
#include "host/fonts/FontStyle.h"
#include "support/CFFProgramCheck.h"
#include "support/TestFonts.h"
#include "support/TestPdfDocument.h"

namespace pympdf {
namespace {

// The font is given the address of pdf.document, so pdf is declared first and destroyed last.
struct MadeFont {
  testing::TestPdfDocument pdf;
  std::unique_ptr<WPDFFont> font;

  WPDFType0Font* Composite() const { return dynamic_cast<WPDFType0Font*>(font.get()); }
  // Gives null for a font file of another kind, but the font must be composite for the chain to be
  // followed at all.
  WPDFCFFFontFile* Program() const {
    return dynamic_cast<WPDFCFFFontFile*>(Composite()->Descendant()->Descriptor()->FontFile());
  }
};

std::unique_ptr<MadeFont> MakeFont(std::u16string_view family, uint32_t style) {
  // Made on the heap so that the document keeps its address when the result is handed to the
  // caller.
  auto made = std::make_unique<MadeFont>();
  made->font = WPDFFont::Create(u"/F1", u"", testing::FaceOf(family), style, &made->pdf.document,
                                made->pdf.document.NextObjectNumber(), 0);
  return made;
}

// What the program says of itself follows the font: its name with the tag,
// the weight of the style, the face's box and slant.
TEST(CFFFontFile, TheProgramNamesTheFontAndTakesTheFaceMetrics) {
  testing::TestFonts fonts;
  // The subset tag shows on the name line alone; fullname and fontname stay without it. The bold
  // style changes the name, the weight and the box, though the family is the same.
  const struct {
    const char16_t* family;
    uint32_t style;
    bool subset;
    const char* expected;
  } cases[] = {
      {u"DejaVu Sans", FontStyle::kNormal, false,
       "name DejaVuSans\nros Adobe Identity 0\ncidcount 65535\nweight Regular\n"
       "fullname DejaVuSans\nfontname DejaVuSans\nbbox -1021 -463 1793 1232\n"},
      {u"DejaVu Sans", FontStyle::kBold, true,
       "name ABCDEF+DejaVuSans-Bold\nros Adobe Identity 0\ncidcount 65535\nweight Bold\n"
       "fullname DejaVuSans-Bold\nfontname DejaVuSans-Bold\nbbox -1069 -415 1975 1175\n"},
  };
  for (const auto& c : cases) {
    const auto made = MakeFont(c.family, c.style);
    ASSERT_NE(made->Composite(), nullptr);
    ASSERT_NE(made->Program(), nullptr) << "an embedded font carries a program";
    WPDFType0Font& font = *made->Composite();
    std::vector<CGlbChar> glyphs;
    // Mapping the text records its two glyphs as used. The subset case then takes just these, the
    // other case the font's whole glyph set.
    font.MapTextToGlyphs(u"Ab", glyphs);
    font.subset = c.subset;
    if (c.subset) font.subsetTag = u"ABCDEF+";
    CFFProgramFacts facts;
    ASSERT_TRUE(made->Program()->ReadFacts(facts));
    EXPECT_EQ(facts.glyphs.size(), c.subset ? 2u : font.allGlyphs.size());

    WPDFCFFFontFile& program = *made->Program();
    ASSERT_TRUE(program.PrepareData() && program.BuildProgram());
    ASSERT_TRUE(program.FinishData());
    const testing::Written written = testing::WriteObject(program);
    EXPECT_TRUE(written.ok);
    EXPECT_NE(written.bytes.find("/Subtype /CIDFontType0C"), std::string::npos);
    // Without a filter the stream's bytes are the program itself and can be read directly.
    EXPECT_EQ(written.bytes.find("/Filter"), std::string::npos);
    const testing::CommandResult read =
        testing::DescribeCFFProgram(testing::StreamData(written.bytes));
    ASSERT_EQ(read.exitCode, 0) << read.output;
    // The glyph lines are cut off, so only the font-wide facts are compared.
    EXPECT_EQ(read.output.substr(0, read.output.find("glyph ")), c.expected);
  }
}

// A program that cannot be built fails its object, and with it the export,
// rather than going out short.
TEST(CFFFontFile, AProgramThatCannotBeBuiltFailsItsObject) {
  testing::TestFonts fonts;
  const auto made = MakeFont(u"DejaVu Sans", FontStyle::kNormal);
  ASSERT_NE(made->Program(), nullptr);
  // This is set after creation because the factory returns no font for a face it cannot open. None
  // of the build steps is called here, so the failure has to come out of the write alone.
  made->font->face = 99999;  // the face went away: no metrics, no outlines
  EXPECT_FALSE(testing::WriteObject(*made->Program()).ok);
}

}  // namespace
}  // namespace pympdf
