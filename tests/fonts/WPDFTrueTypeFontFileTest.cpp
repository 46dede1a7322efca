// The TrueType program stream of installed faces, written into small PDF
// files: qpdf checks the file and decodes the stream, fontTools reads the
// program it holds.

#include "fonts/WPDFTrueTypeFontFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <regex>
#include <sstream>
#include <string>

#include "fonts/WPDFType0Font.h"
#include "host/fonts/FontStyle.h"
#include "pdf/document/WPDFXMPStream.h"
#include "pympdf/HostFonts.h"
#include "pympdf/PortDriver.h"
#include "support/ExportFixture.h"
#include "support/HostDrawing.h"
#include "support/TestFiles.h"
#include "support/TestFonts.h"
#include "support/TestPdfDocument.h"

namespace pympdf {
namespace {

// The composite font of an installed family.
std::unique_ptr<WPDFType0Font> FontOf(testing::TestPdfDocument& pdf, std::u16string_view family) {
  std::unique_ptr<WPDFFont> font =
      WPDFFont::Create(u"/F1", u"", testing::FaceOf(family), FontStyle::kNormal, &pdf.document,
                       pdf.document.NextObjectNumber(), 0);
  // The factory returns the base type, so the cast proves which kind of font was made before the
  // pointer is narrowed. On a mismatch the object is still owned by font and freed here, and the
  // null result stops the caller at its ASSERT_NE. Ownership is released only once the check has
  // passed.
  if (dynamic_cast<WPDFType0Font*>(font.get()) == nullptr) return nullptr;
  return std::unique_ptr<WPDFType0Font>(static_cast<WPDFType0Font*>(font.release()));
}

// Searches the raw file text and returns the digits of the first /Length1 entry. Without one the
// result is an empty string, which equals no number, so the comparison in the caller fails
// cleanly.
std::string Length1Of(const std::string& fileBytes) {
  std::smatch match;
  return std::regex_search(fileBytes, match, std::regex("/Length1 (\\d+)")) ? match[1].str() : "";
}

// Runs each face through a subset and a whole embedding, in a fresh document each time, and lets
// outside tools judge the written file rather than trusting the numbers the writer reports.
TEST(TrueTypeFontFile, EmbedsTheFacesProgramWholeOrSubsetAsReadersLoadIt) {
  testing::TestFonts fonts;
  const struct {
    std::u16string_view family;
    bool subset;
    const char* name;  // name ID 4 of the embedded program
  } cases[] = {
      {u"DejaVu Sans", true, "DejaVu Sans"},
      {u"DejaVu Sans", false, "DejaVu Sans"},
      // The second member of a collection whose members share 'OS/2'.
      {u"WenQuanYi Micro Hei Mono", true, "WenQuanYi Micro Hei Mono"},
      {u"WenQuanYi Micro Hei Mono", false, "WenQuanYi Micro Hei Mono"},
  };
  for (const auto& c : cases) {
    testing::TestPdfDocument pdf;
    pdf.settings().SetCompressText(true);
    pdf.settings().SetPortability(0);
    pdf.settings().SetConvertTrueType(false);
    std::unique_ptr<WPDFType0Font> font = FontOf(pdf, c.family);
    ASSERT_NE(font, nullptr);
    font->subset = c.subset;
    // These are glyph ids, not characters. Three used glyphs out of a large face leave nearly
    // every outline empty in the subset cases, which the count at the end relies on.
    for (const uint32_t g : {36u, 37u, 70u}) font->UseGlyph(g);
    WPDFTrueTypeFontFile file(font.get(), &pdf.document, pdf.document.NextObjectNumber());
    // The stream is prepared before the object is written. Length1 and the written dictionary are
    // both compared with the result of this step.
    ASSERT_TRUE(file.PrepareFontStream());

    testing::ScratchDir dir;
    const std::filesystem::path path = dir / "font.pdf";
    WPDFObject* objects[] = {&file};
    ASSERT_TRUE(pdf.Write(path, objects));
    const testing::CommandResult check =
        testing::RunCommand("qpdf --check " + testing::Quote(path));
    EXPECT_EQ(check.exitCode, 0) << check.output;
    const std::string bytes = testing::ReadFileBytes(path);
    EXPECT_NE(bytes.find("/Filter [/ASCII85Decode /FlateDecode ]"), std::string::npos);
    const std::string program = testing::DecodedStreamData(path, file.ObjectNumber());
    // /Length1 gives the size of the program after both filters are undone, so it is compared with
    // the decoded data and not with the encoded stream.
    EXPECT_EQ(Length1Of(bytes), std::to_string(program.size()));
    EXPECT_EQ(file.Length1(), program.size());
    const std::filesystem::path ttf = dir / "program.ttf";
    testing::WriteFileBytes(ttf, program);
    // Two equal neighbouring 'loca' entries mark a glyph without an outline. The table has one
    // entry more than there are glyphs, hence the len(loca) - 1. The bar separates the name from
    // the counts because the name itself contains spaces.
    const testing::CommandResult read = testing::ReadFontWithFontTools(
        ttf, 0,
        "g = f['glyf']; loca = f['loca']\n"
        "empty = sum(1 for i in range(len(loca) - 1) if loca[i] == loca[i + 1])\n"
        "print(f['name'].getDebugName(4), '|', f['maxp'].numGlyphs, empty)\n");
    ASSERT_EQ(read.exitCode, 0) << read.output;
    const std::string name = read.output.substr(0, read.output.find(" |"));
    EXPECT_EQ(name, c.name);
    // A subset keeps numGlyphs and empties all but a few outlines.
    std::istringstream counts(read.output.substr(read.output.find('|') + 1));
    // Both start at zero, so output that does not parse leaves counts that the expectations below
    // reject.
    size_t glyphs = 0, empty = 0;
    counts >> glyphs >> empty;
    EXPECT_EQ(glyphs, font->allGlyphs.size());
    // For a face of 5000 glyphs the subset must have more than 4990 empty ones, and the whole
    // program fewer than 500. The margin of ten leaves room for the three used glyphs, glyph 0 and
    // components they pull in.
    if (c.subset) EXPECT_GT(empty, glyphs - 10) << read.output;
    else EXPECT_LT(empty, glyphs / 10) << read.output;
  }
}

TEST(TrueTypeFontFile, APdfA1bProgramRefersToItsFontPacketInTheNextObject) {
  testing::TestFonts fonts;
  testing::TestPdfDocument pdf;
  pdf.settings().SetPDFVersion(5);
  std::unique_ptr<WPDFType0Font> font = FontOf(pdf, u"DejaVu Sans");
  ASSERT_NE(font, nullptr);
  WPDFTrueTypeFontFile file(font.get(), &pdf.document, pdf.document.NextObjectNumber());
  // Checked before the stream is prepared: the packet exists, with its own object number, as soon
  // as the font file object is constructed.
  ASSERT_NE(file.Metadata(), nullptr);
  EXPECT_EQ(file.Metadata()->ObjectNumber(), file.ObjectNumber() + 1);
  ASSERT_TRUE(file.PrepareFontStream());
  testing::ScratchDir dir;
  const std::filesystem::path path = dir / "font.pdf";
  // The font file holds just a reference to the packet, so the packet has to be passed for writing
  // as an object of its own, or the reference would lead nowhere.
  WPDFObject* objects[] = {&file, file.Metadata()};
  ASSERT_TRUE(pdf.Write(path, objects));
  const std::string bytes = testing::ReadFileBytes(path);
  EXPECT_NE(bytes.find("/Metadata " + std::to_string(file.ObjectNumber() + 1) + " 0 R"),
            std::string::npos);
  const std::string packet = testing::DecodedStreamData(path, file.ObjectNumber() + 1);
  EXPECT_NE(packet.find("<xmpRights:Marked>True</xmpRights:Marked>"), std::string::npos) << packet;
  EXPECT_NE(packet.find("DejaVuSans"), std::string::npos) << packet;
}

TEST(TrueTypeFontFile, OtherVersionsHaveNoMetadata) {
  testing::TestFonts fonts;
  testing::TestPdfDocument pdf;
  std::unique_ptr<WPDFType0Font> font = FontOf(pdf, u"DejaVu Sans");
  ASSERT_NE(font, nullptr);
  // Read after FontOf, which takes a number for the font. If the font left the counter at 1, next
  // is 2, the font file takes 2, and the counter must still stand at 2 afterwards; a reserved
  // packet would have moved it to 3.
  const uint32_t next = pdf.document.lastObjectNumber + 1;
  WPDFTrueTypeFontFile file(font.get(), &pdf.document, pdf.document.NextObjectNumber());
  EXPECT_EQ(file.Metadata(), nullptr);
  EXPECT_EQ(pdf.document.lastObjectNumber, next);
  ASSERT_TRUE(file.PrepareFontStream());
  EXPECT_EQ(testing::WriteObject(file).bytes.find("/Metadata"), std::string::npos);
}

// A face FreeType opens but whose program is damaged: its accented letter
// is a composite naming itself.
constexpr const char* kMakeDamagedFace = R"(
import sys
from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib.tables._g_l_y_f import Glyph, GlyphComponent
fb = FontBuilder(1000, isTTF=True)
fb.setupGlyphOrder(['.notdef', 'A', 'Aacute'])
fb.setupCharacterMap({0x41: 'A', 0xC1: 'Aacute'})
pen = TTGlyphPen(None)
pen.moveTo((100, 0)); pen.lineTo((100, 600)); pen.lineTo((500, 600)); pen.closePath()
a = pen.glyph()
comp = Glyph(); comp.numberOfContours = -1
c = GlyphComponent(); c.glyphName = 'Aacute'; c.x = 0; c.y = 0; c.flags = 0
comp.components = [c]
comp.xMin, comp.yMin, comp.xMax, comp.yMax = 100, 0, 500, 600
fb.setupGlyf({'.notdef': a, 'A': a, 'Aacute': comp}, calcGlyphBounds=False)
for g in (a,): g.recalcBounds(fb.font['glyf'])
fb.setupHorizontalMetrics({'.notdef': (500, 0), 'A': (600, 100), 'Aacute': (600, 100)})
fb.setupHorizontalHeader(ascent=800, descent=-200)
fb.setupNameTable({'familyName': 'Pym Looped', 'styleName': 'Regular'})
fb.setupOS2(sTypoAscender=800, sTypoDescender=-200, usWinAscent=800, usWinDescent=200)
fb.setupPost()
fb.font.recalcBBoxes = False
fb.save(sys.argv[1] + '/PymLooped.ttf')
)";

// The fixture fonts and that face, for a test's scope.
struct DamagedFaceFonts {
  // Members are initialised in the order they are declared, and that order matters here: the
  // folder must exist before the script saves the face into it, and the face must be there before
  // TestFonts is given the folder.
  testing::ScratchDir folder;
  // Holds the script's success so that a test can assert on it, since a member initialiser cannot
  // stop the test itself.
  bool made = testing::RunFontTools(kMakeDamagedFace, {folder.path()}).exitCode == 0;
  testing::TestFonts fonts{folder.path()};
};

TEST(TrueTypeFontFile, ADamagedProgramPutsNothingIntoTheStream) {
  const DamagedFaceFonts fonts;
  ASSERT_TRUE(fonts.made);
  // Both ways are tried because the whole program has to be checked as well, even though no
  // outline is dropped from it.
  for (const bool subset : {true, false}) {
    testing::TestPdfDocument pdf;
    pdf.settings().SetPortability(1);
    pdf.settings().SetCompressText(false);
    std::unique_ptr<WPDFType0Font> font = FontOf(pdf, u"Pym Looped");
    ASSERT_NE(font, nullptr);
    font->subset = subset;
    // Glyph 2 is 'Aacute', third in the script's glyph order after '.notdef' and 'A', and the one
    // whose single component is itself.
    font->UseGlyph(2);
    WPDFTrueTypeFontFile file(font.get(), &pdf.document, pdf.document.NextObjectNumber());
    EXPECT_FALSE(file.PrepareFontStream());
    EXPECT_EQ(file.Length1(), 0u);
    // Writing after a failed preparation must still give a complete object, with an empty body and
    // a /Length1 of 0, instead of part of a program.
    const testing::Written written = testing::WriteObject(file);
    EXPECT_EQ(testing::StreamData(written.bytes), "");
    EXPECT_NE(written.bytes.find("/Length1 0"), std::string::npos);
  }
}

// The same face in a whole export: the font fails, and with it the export,
// which leaves no file behind.
TEST(TrueTypeFontFile, AnExportWithADamagedProgramFailsWithoutAFile) {
  const DamagedFaceFonts fonts;
  ASSERT_TRUE(fonts.made);
  // Not embedded, the face exports: what fails is its program.
  for (const bool embed : {false, true}) {
    // A new fixture for each pass keeps the file of the successful export from being taken for
    // output of the failing one.
    testing::ExportFixture fixture;
    fixture.settings().SetConvertTrueType(false);
    fixture.settings().SetEmbedFonts(embed);
    fixture.AddDocument({testing::kLetter});
    fixture.DrawPagesWith([](const PortDriver& port) {
      const int32_t face = PymFindFace(u"Pym Looped");
      std::vector<tagPOINT> positions;
      // An ASSERT inside the lambda leaves just the lambda, so a failure here is recorded but the
      // export below still runs.
      ASSERT_TRUE(PymPlaceText(face, 0, 100000, u"A\u00C1", {0, 0}, positions));
      const RUV_FILL black = RUV_FILL::Uniform(CLR_COLORSPEC::MakeRGB(0, 0, 0));
      const DISPATTRIB attributes = testing::Filled(black);
      CurrentObjectRecord object;
      // The records keep plain pointers to attributes and positions, so both locals must outlive
      // the DrawText call.
      object.attributes = &attributes;
      TextStyleRecord style;
      style.face = face;
      style.size = 100000;
      TextRunRecord run;
      // The second character, U+00C1, is mapped to 'Aacute' by the face's character map, so the
      // text uses the damaged glyph.
      for (const char16_t c : std::u16string_view(u"A\u00C1")) run.characters.emplace_back(c);
      run.positions = positions.data();
      port.DrawText(object, style, run);
    });
    // The pass without embedding is the control: it shows that the face, the text and the drawing
    // are acceptable, which leaves the embedded program as the cause of the second result.
    EXPECT_EQ(fixture.Export(), !embed);
    EXPECT_EQ(std::filesystem::exists(fixture.output()), !embed);
  }
}

}  // namespace
}  // namespace pympdf
