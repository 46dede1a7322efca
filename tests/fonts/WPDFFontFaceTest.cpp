// Font objects of installed faces: the factory's decisions, names, glyph
// sets and widths, checked against what fontTools reads from the files.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "fonts/WPDFFont.h"
#include "fonts/WPDFType0Font.h"
#include "fonts/WPDFType1Font.h"
#include "host/fonts/FontStyle.h"
#include "host/text/ZuvString.h"
#include "support/TestContext.h"
#include "support/TestFonts.h"
#include "support/TestPdfDocument.h"

namespace pympdf {
namespace {

constexpr char kDejaVuSans[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

std::string Utf8(std::u16string_view text) { return ZuvPlatform::ToUtf8(text); }

std::unique_ptr<WPDFFont> FontOf(testing::TestContext& document, int32_t face,
                                 uint32_t style = FontStyle::kNormal,
                                 std::u16string_view baseFontName = u"") {
  return WPDFFont::Create(u"/F1", baseFontName, face, style, &document, 1, 0);
}

// Numbers fontTools reads from a font file (f), one per expression.
std::vector<int> FontToolsNumbers(const std::vector<std::string>& expressions,
                                  const std::string& path = kDejaVuSans) {
  std::string script = "from fontTools.ttLib import TTFont\nf = TTFont('" + path + "')\n";
  for (const std::string& expression : expressions) script += "print(" + expression + ")\n";
  const testing::CommandResult result = testing::RunFontTools(script);
  EXPECT_EQ(result.exitCode, 0) << result.output;
  std::vector<int> numbers;
  std::istringstream in(result.output);
  for (int n; in >> n;) numbers.push_back(n);
  EXPECT_EQ(numbers.size(), expressions.size()) << result.output;
  numbers.resize(expressions.size());
  return numbers;
}

TEST(FontFace, EmbeddingFollowsTheSettingsTheStandardNameAndThePermission) {
  testing::TestFonts fonts(testing::OddFontsFolder());

  const struct {
    std::u16string_view family;
    std::u16string_view baseFontName;
    bool embedFonts, embedBase14, subsetFonts;
    bool embed, subset;
  } cases[] = {
      {u"DejaVu Sans", u"", true, true, false, true, false},
      {u"DejaVu Sans", u"", true, true, true, true, true},
      {u"DejaVu Sans", u"", false, true, true, false, false},
      // Asked for by a standard name, the face is embedded only with
      // EmbedBase14; asked for by its id, it is embedded anyway.
      {u"DejaVu Sans", u"Times-Roman", true, false, true, false, false},
      {u"DejaVu Sans", u"", true, false, true, true, true},
      {u"DejaVu Sans", u"Times-Roman", true, true, true, true, true},
      // A restricted licence refuses, unless it allows preview and print.
      {u"Pym Restricted", u"", true, true, true, false, false},
      {u"Pym Restricted Print", u"", true, true, true, true, true},
  };
  for (const auto& c : cases) {
    testing::TestContext document;
    document.settings->SetEmbedFonts(c.embedFonts);
    document.settings->SetEmbedBase14(c.embedBase14);
    document.settings->SetSubsetFonts(c.subsetFonts);
    const int32_t face = testing::FaceOf(c.family);
    ASSERT_GE(face, 0) << Utf8(c.family);
    const std::unique_ptr<WPDFFont> font =
        FontOf(document, face, FontStyle::kNormal, c.baseFontName);
    ASSERT_NE(font, nullptr) << Utf8(c.family);
    const std::string which = Utf8(c.family) + " " + Utf8(c.baseFontName) + " " +
                              std::to_string(c.embedFonts) + std::to_string(c.embedBase14) +
                              std::to_string(c.subsetFonts);
    EXPECT_EQ(font->embed, c.embed) << which;
    EXPECT_EQ(font->subset, c.subset) << which;
    EXPECT_EQ(font->hasBaseFontName, !c.baseFontName.empty()) << which;
  }
}

// A face of one glyph has nothing to subset once glyph 0 is left out.
TEST(FontFace, AFaceWithoutGlyphsInItsSetIsNeverSubset) {
  testing::TestFonts fonts(testing::OddFontsFolder());
  testing::TestContext document;
  document.settings->SetSubsetFonts(true);
  const std::unique_ptr<WPDFFont> font = FontOf(document, testing::FaceOf(u"Pym Tiny"));
  ASSERT_NE(font, nullptr);
  EXPECT_TRUE(font->allGlyphs.empty());
  EXPECT_TRUE(font->subset);
  EXPECT_TRUE(testing::WrittenBytes([&](WPDFFile* file) {
                return font->WriteBody(file);
              }).starts_with("/Type /Font\r\n"));
  EXPECT_FALSE(font->subset);
  EXPECT_EQ(Utf8(font->subsetTag), "");
}

TEST(FontFace, AFaceIsACompositeFontNamedByItsPostScriptName) {
  testing::TestFonts fonts;
  const struct {
    std::u16string_view family;
    bool convertTrueType;
    std::string fontName;
    bool vertical;
    std::string privateEntries;
  } cases[] = {
      {u"DejaVu Sans", true, "DejaVuSans", false, ""},
      {u"IPAexGothic", true, "IPAexGothic", false, "/Talvo_CharSet 128\r\n"},
      // The vertical twin: "@" before the name; written vertically unless
      // its outlines become a generated CFF program.
      {u"@IPAexGothic", false, "@IPAexGothic", true,
       "/Talvo_IsVertical true\r\n/Talvo_CharSet 128\r\n"},
      {u"@IPAexGothic", true, "@IPAexGothic", false,
       "/Talvo_IsVertical true\r\n/Talvo_CharSet 128\r\n"},
  };
  for (const auto& c : cases) {
    testing::TestContext document;
    document.settings->SetConvertTrueType(c.convertTrueType);
    const std::unique_ptr<WPDFFont> font = FontOf(document, testing::FaceOf(c.family));
    ASSERT_NE(font, nullptr) << Utf8(c.family);
    const std::string which = Utf8(c.family) + " " + std::to_string(c.convertTrueType);
    EXPECT_EQ(Utf8(font->Subtype()), "/Type0");
    EXPECT_EQ(Utf8(font->fontName), c.fontName) << which;
    EXPECT_EQ(font->faceFormat, 2) << which;
    EXPECT_EQ(font->IsVertical(), c.vertical) << which;
    const std::string body =
        testing::WrittenBytes([&](WPDFFile* file) { return font->WPDFFont::WriteBody(file); });
    EXPECT_EQ(body, "/Type /Font\r\n/Subtype /Type0\r\n/Name /F1\r\n" + c.privateEntries) << which;
    // Every glyph of a vertical font is 880 wide, measured or not.
    const int32_t width = font->GetGlyphWidth(CGlbChar::Glyph(3));
    if (c.vertical) EXPECT_EQ(width, 880) << which;
    else EXPECT_NE(width, 880) << which;
  }
}

// The odd fixture faces have no PostScript name: their family's name
// stands in, without blanks.
TEST(FontFace, FallbackNamesSayBoldOnlyForTheBoldWeight) {
  testing::TestFonts fonts(testing::OddFontsFolder());
  const struct {
    std::u16string_view family;
    uint32_t style;
    std::string name;
  } cases[] = {
      {u"Pym Tiny", FontStyle::kNormal, "PymTiny"},
      {u"Pym Tiny", FontStyle::kItalic, "PymTiny,Italic"},
      {u"Pym Tiny", FontStyle::kBold, "PymTiny,Bold"},
      {u"Pym Tiny", FontStyle::kBoldItalic, "PymTiny,BoldItalic"},
      // Extra bold and black are not bold; their italic bits still slant.
      {u"Pym Tiny", 16384, "PymTiny"},
      {u"Pym Tiny", 32768, "PymTiny,Italic"},
      {u"Pym Tiny", 65536, "PymTiny"},
      {u"Pym Tiny", 131072, "PymTiny,Italic"},
      // A face with a PostScript name is called by it.
      {u"DejaVu Sans", FontStyle::kBoldItalic, "DejaVuSans,BoldItalic"},
      {u"", FontStyle::kBold, ""},  // no face
  };
  for (const auto& c : cases)
    EXPECT_EQ(Utf8(MakeFontName(c.family.empty() ? 99999 : testing::FaceOf(c.family), c.style)),
              c.name)
        << Utf8(c.family) << " " << c.style;

  // The factory names such a face the same way.
  testing::TestContext document;
  const std::unique_ptr<WPDFFont> font =
      FontOf(document, testing::FaceOf(u"Pym Tiny"), FontStyle::kBold);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(Utf8(font->fontName), "PymTiny,Bold");
}

TEST(FontFace, GlyphSetIsEveryGlyphOfTheFaceLessGlyph0ForAGeneratedProgram) {
  testing::TestFonts fonts;
  const size_t count = static_cast<size_t>(FontToolsNumbers({"len(f.getGlyphOrder())"})[0]);
  for (const bool convert : {true, false}) {
    testing::TestContext document;
    document.settings->SetConvertTrueType(convert);
    const std::unique_ptr<WPDFFont> font = FontOf(document, testing::FaceOf(u"DejaVu Sans"));
    ASSERT_NE(font, nullptr);
    ASSERT_FALSE(font->allGlyphs.empty());
    EXPECT_EQ(*font->allGlyphs.begin(), convert ? 1u : 0u);
    EXPECT_EQ(*font->allGlyphs.rbegin(), count - 1);
    EXPECT_EQ(font->allGlyphs.size(), convert ? count - 1 : count);
  }
}

TEST(FontFace, UsedGlyphsAreRecordedWithTheirWidthsAtAThousandUnitsPerEm) {
  testing::TestFonts fonts;
  testing::TestContext document;  // ConvertTrueType on: glyph 0 is not in the set
  const std::unique_ptr<WPDFFont> font = FontOf(document, testing::FaceOf(u"DejaVu Sans"));
  ASSERT_NE(font, nullptr);
  const auto width = [](const char* glyph) {
    return "round(f['hmtx']['" + std::string(glyph) + "'][0] * 1000 / f['head'].unitsPerEm)";
  };
  const auto glyphOf = [](const char* character) {
    return "f.getGlyphID(f.getBestCmap()[ord('" + std::string(character) + "')])";
  };
  const std::vector<int> read = FontToolsNumbers(
      {glyphOf("A"), glyphOf("V"), glyphOf(" "), width("A"), width("V"), width(".notdef")});
  const int a = read[0], v = read[1], space = read[2];
  const int widthA = read[3], widthV = read[4], widthNotdef = read[5];

  std::vector<CGlbChar> glyphs;
  font->MapTextToGlyphs(u"AVA", glyphs);
  ASSERT_EQ(glyphs.size(), 3u);
  EXPECT_EQ(glyphs[0], CGlbChar::Glyph(static_cast<uint16_t>(a)));
  EXPECT_EQ(glyphs[1], CGlbChar::Glyph(static_cast<uint16_t>(v)));
  EXPECT_EQ(font->usedGlyphs,
            (std::set<uint32_t>{static_cast<uint32_t>(a), static_cast<uint32_t>(v)}));
  EXPECT_EQ(font->usedWidths.at(a), widthA);
  EXPECT_EQ(font->usedWidths.at(v), widthV);

  // Glyph 0 is missing from the set; using it adds it there.
  ASSERT_FALSE(font->allGlyphs.contains(0));
  font->UseGlyph(0);
  EXPECT_TRUE(font->allGlyphs.contains(0));
  EXPECT_EQ(font->usedWidths.at(0), widthNotdef);
  // A character code stands for glyph 0.
  EXPECT_EQ(font->GetGlyphWidth(CGlbChar(u'A')), widthNotdef);
  EXPECT_EQ(font->GetGlyphWidth(CGlbChar::Glyph(static_cast<uint16_t>(a))), widthA);
  EXPECT_TRUE(font->IsSpaceGlyph(CGlbChar::Glyph(static_cast<uint16_t>(space))));
  EXPECT_FALSE(font->IsSpaceGlyph(CGlbChar::Glyph(static_cast<uint16_t>(a))));
}

// A face the engine cannot open is given up, not the export.
TEST(FontFace, AFaceTheEngineCannotOpenIsNotPrepared) {
  testing::TestFonts fonts;
  testing::TestContext document;
  WPDFType0Font font(&document, 1, 0, u"/F1", u"Gone", 2);
  font.face = 99999;
  bool prepared = true;
  EXPECT_NO_THROW(prepared = font.Prepare());
  EXPECT_FALSE(prepared);
  EXPECT_EQ(FontOf(document, 99999), nullptr);
}

// Names from a face's files reach the file escaped: a blank or a letter
// beyond ASCII would otherwise end the name or break it.
TEST(FontFace, NamesAreWrittenAsPdfNames) {
  testing::TestFonts fonts;
  testing::TestPdfDocument pdf;
  WPDFType0Font font(&pdf.document, 10, 0, u"/F10", u"Démo Sans (1)", 2);
  font.face = testing::FaceOf(u"DejaVu Sans");
  ASSERT_TRUE(font.Prepare());
  WPDFType1Font standIn(&pdf.document, 11, 0, u"/F11", u"Démo Sans (2)");
  std::vector<WPDFObject*> objects = {&font, &standIn};
  testing::ScratchDir dir;
  ASSERT_TRUE(pdf.Write(dir / "names.pdf", objects));
  EXPECT_TRUE(testing::QpdfCheckClean(dir / "names.pdf"));
  const std::string bytes = testing::ReadFileBytes(dir / "names.pdf");
  EXPECT_NE(bytes.find("/BaseFont /D#C3#A9mo#20Sans#20#281#29\r\n"), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("/FontName /D#C3#A9mo#20Sans#20#281#29\r\n"), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("/BaseFont /D#C3#A9mo#20Sans#20#282#29\r\n"), std::string::npos) << bytes;
}

}  // namespace
}  // namespace pympdf
