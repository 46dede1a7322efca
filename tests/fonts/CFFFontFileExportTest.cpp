// Generated CFF programs in whole exports, judged by readers other than
// ours: pdffonts and pdftotext, fontTools taking the extracted program
// apart and comparing it with the face it came from, and poppler, mupdf
// and Ghostscript drawing it.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "pympdf/HostFonts.h"
#include "pympdf/PortDriver.h"
#include "support/CFFProgramCheck.h"
#include "support/ExportFixture.h"
#include "support/HostDrawing.h"
#include "support/PdfInspect.h"
#include "support/RenderedPage.h"
#include "support/TestFiles.h"
#include "support/TestFonts.h"

namespace pympdf {
namespace {

using testing::ExportFixture;
using testing::In;
using testing::kInch;

constexpr char kDejaVuSans[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr char16_t kLine[] = u"Hello, Wörld é";

// One line in one face, 36 pt, its baseline starting at (x, y) inches from
// the page's centre; the host places the characters itself.
void DrawLine(const PortDriver& port, std::u16string_view family, std::u16string_view text,
              double x = -3.5, double y = 4.0) {
  static const MATRIX kUpright{};
  static const RUV_FILL kBlack = RUV_FILL::Uniform(CLR_COLORSPEC::MakeRGB(0, 0, 0));
  const DISPATTRIB attributes = testing::Filled(kBlack);
  constexpr int32_t kSize = 36 * kInch / 72;
  CurrentObjectRecord object;
  object.attributes = &attributes;
  object.matrix = &kUpright;
  TextStyleRecord style;
  style.face = PymFindFace(family);
  style.size = kSize;
  std::vector<tagPOINT> positions;
  ASSERT_TRUE(PymPlaceText(style.face, style.style, kSize, text, {In(x), In(y)}, positions));
  TextRunRecord run;
  for (const char16_t c : text) run.characters.emplace_back(c);
  run.positions = positions.data();
  EXPECT_EQ(port.DrawText(object, style, run), PortResult::kDone);
}

void ExportLine(ExportFixture& fixture, std::u16string_view family = u"DejaVu Sans",
                std::u16string_view text = kLine) {
  fixture.AddDocument({testing::kLetter});
  fixture.DrawPagesWith([&](const PortDriver& port) { DrawLine(port, family, text); });
  ASSERT_TRUE(fixture.Export());
}

// The program of the page's one font, taken out of the file by qpdf (through
// pikepdf), with what the file says about it.
struct ExtractedProgram {
  std::string dictionary;  // "subtype <Subtype> filter <Filter>"
  std::string baseFont;
  std::string program;
  std::string widthCids;  // the CIDs of /W, blank-separated
};

ExtractedProgram ExtractProgram(const std::filesystem::path& pdf,
                                const std::filesystem::path& workDir) {
  const std::filesystem::path out = workDir / "extracted.cff";
  const testing::CommandResult result = testing::RunFontTools(R"(import sys, pikepdf
pdf = pikepdf.open(sys.argv[1])
fonts = pdf.pages[0].Resources.Font
(font,) = [fonts[key] for key in fonts.keys()]
cid = font.DescendantFonts[0]
program = cid.FontDescriptor.FontFile3
print('subtype', program.Subtype, 'filter', program.get('/Filter'))
print(font.BaseFont)
w, cids, i = cid.W, [], 0
while i < len(w):
    if isinstance(w[i + 1], pikepdf.Array):
        cids += range(int(w[i]), int(w[i]) + len(w[i + 1])); i += 2
    else:
        cids += range(int(w[i]), int(w[i + 1]) + 1); i += 3
print(' '.join(map(str, cids)))
open(sys.argv[2], 'wb').write(program.read_bytes())
)",
                                                              {pdf, out});
  ExtractedProgram extracted;
  std::istringstream lines(result.output);
  std::getline(lines, extracted.dictionary);
  std::getline(lines, extracted.baseFont);
  std::getline(lines, extracted.widthCids);
  EXPECT_EQ(result.exitCode, 0) << result.output;
  extracted.program = testing::ReadFileBytes(out);
  return extracted;
}

// fontTools compares every charstring of the program with the glyph of the
// same id in the source face, scaled to 1000 units: advance and bounds
// within one unit. Prints the charset's CIDs, then "mismatches N".
testing::CommandResult CompareWithFace(const std::string& program, const std::string& face,
                                       const std::filesystem::path& workDir) {
  const std::filesystem::path file = workDir / "compared.cff";
  testing::WriteFileBytes(file, program);
  return testing::RunFontTools(R"(import io, sys
from fontTools.cffLib import CFFFontSet
from fontTools.pens.boundsPen import BoundsPen
from fontTools.ttLib import TTFont
cff = CFFFontSet()
cff.decompile(io.BytesIO(open(sys.argv[1], 'rb').read()), None)
top = cff[cff.fontNames[0]]
face = TTFont(sys.argv[2])
scale = 1000 / face['head'].unitsPerEm
order, glyphs = face.getGlyphOrder(), face.getGlyphSet()
cids = [int(name[3:]) for name in top.charset[1:]]
print(' '.join(map(str, cids)))
bad = 0
for name, cid in zip(top.charset[1:], cids):
    cs = top.CharStrings[name]
    # Neither the opening move to (smallest x, 0) that carries the width nor
    # a contour of a single point (an anchor some glyphs carry) draws.
    pen = BoundsPen(None, ignoreSinglePoints=True)
    cs.draw(pen)
    source = BoundsPen(glyphs, ignoreSinglePoints=True)
    glyphs[order[cid]].draw(source)
    width = face['hmtx'][order[cid]][0] * scale
    ok = abs(cs.width - width) <= 1
    if (pen.bounds is None) != (source.bounds is None):
        ok = False
    elif pen.bounds:
        ok = ok and all(abs(a - b * scale) <= 1 for a, b in zip(pen.bounds, source.bounds))
    if not ok:
        bad += 1
        if bad <= 5: print('differs', cid, cs.width, pen.bounds, width,
                           source.bounds and [v * scale for v in source.bounds])
print('mismatches', bad)
)",
                               {file, face});
}

// Ghostscript's drawing of the first page, with what it said on the way.
testing::RenderedPage Ghostscript(const std::filesystem::path& pdf, int dpi,
                                  const std::filesystem::path& workDir, std::string& said) {
  const std::filesystem::path out = workDir / "gs.ppm";
  said = testing::RunCommand("gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=ppmraw -r" +
                             std::to_string(dpi) + " -dFirstPage=1 -dLastPage=1 -sOutputFile=" +
                             testing::Quote(out) + " " + testing::Quote(pdf) + " 2>&1")
             .output;
  std::string bytes = testing::ReadFileBytes(out);
  // Ghostscript names itself in a comment line after the magic number.
  if (bytes.rfind("P6\n#", 0) == 0) bytes.erase(3, bytes.find('\n', 3) - 2);
  return testing::RenderedPage::FromPpm(bytes);
}

// The first page at 72 dpi by poppler, mupdf and Ghostscript, in that
// order, none of which may complain.
std::vector<testing::RenderedPage> DrawnByThree(const ExportFixture& fixture) {
  const std::filesystem::path& pdf = fixture.output();
  std::vector<testing::RenderedPage> pages = {
      testing::RenderedPage::Poppler(pdf, 72, fixture.dir.path()),
      testing::RenderedPage::MuPDF(pdf, 72, fixture.dir.path())};
  std::string said;
  pages.push_back(Ghostscript(pdf, 72, fixture.dir.path(), said));
  EXPECT_EQ(pages[0].Complaints(), "");
  EXPECT_EQ(pages[1].Complaints(), "");
  EXPECT_EQ(said, "");
  return pages;
}

// Two drawings of the same text agree when almost no ink of either has
// no ink of the other within a pixel: anti-aliasing moves edges by a
// pixel, a missing or misplaced glyph leaves a whole glyph unmatched. The
// pages are compared over the area both cover (readers round the page's
// size differently).
::testing::AssertionResult Alike(const testing::RenderedPage& a, const testing::RenderedPage& b) {
  const int width = std::min(a.Width(), b.Width()), height = std::min(a.Height(), b.Height());
  const auto inked = [](const testing::RenderedPage& page, int x, int y) {
    const testing::Rgb c = page.At(x, y);
    return c.r + c.g + c.b < 3 * 128;
  };
  const auto near = [&](const testing::RenderedPage& page, int x, int y) {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (x + dx >= 0 && x + dx < width && y + dy >= 0 && y + dy < height &&
            inked(page, x + dx, y + dy))
          return true;
    return false;
  };
  size_t inkA = 0, inkB = 0, unmatched = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      if (inked(a, x, y)) inkA++, unmatched += !near(b, x, y);
      if (inked(b, x, y)) inkB++, unmatched += !near(a, x, y);
    }
  if (inkA < 300 || inkB < 300)
    return ::testing::AssertionFailure() << "hardly any ink: " << inkA << " and " << inkB;
  if (unmatched * 200 > inkA + inkB)
    return ::testing::AssertionFailure()
           << unmatched << " inked pixels unmatched, of " << inkA << " and " << inkB;
  return ::testing::AssertionSuccess();
}

TEST(CFFFontFileExport, ALineInDejaVuSansCarriesAGeneratedProgramWholeOrSubset) {
  testing::TestFonts fonts;
  for (const bool subset : {false, true}) {
    SCOPED_TRACE(subset ? "subset" : "whole");
    ExportFixture fixture;
    fixture.settings().SetSubsetFonts(subset);
    ExportLine(fixture);
    EXPECT_TRUE(testing::QpdfCheckClean(fixture.output()));

    const std::string listing = testing::Squeezed(
        testing::RunCommand("pdffonts " + testing::Quote(fixture.output())).output);
    const std::regex row(subset ? "\n[A-Z]{6}\\+DejaVuSans CID Type 0C Identity-H yes yes yes "
                                : "\nDejaVuSans CID Type 0C Identity-H yes no yes ");
    EXPECT_TRUE(std::regex_search(listing, row)) << listing;
    EXPECT_EQ(std::count(listing.begin(), listing.end(), '\n'), 3) << listing;
    EXPECT_EQ(testing::RunCommand("pdftotext " + testing::Quote(fixture.output()) + " -").output,
              "Hello, Wörld é\n\n\f");

    const ExtractedProgram extracted = ExtractProgram(fixture.output(), fixture.dir.path());
    EXPECT_EQ(extracted.dictionary, "subtype /CIDFontType0C filter None");
    const testing::CommandResult described = testing::DescribeCFFProgram(extracted.program);
    ASSERT_EQ(described.exitCode, 0) << described.output;
    EXPECT_NE(described.output.find("\nros Adobe Identity 0\n"), std::string::npos);
    // The program's name is the font's, subset tag and all.
    EXPECT_NE(described.output.find("name " + extracted.baseFont.substr(1) + "\n"),
              std::string::npos)
        << described.output << extracted.baseFont;

    const testing::CommandResult compared =
        CompareWithFace(extracted.program, kDejaVuSans, fixture.dir.path());
    ASSERT_EQ(compared.exitCode, 0) << compared.output;
    const std::string charset = compared.output.substr(0, compared.output.find('\n'));
    EXPECT_EQ(charset, extracted.widthCids);
    const std::string verdict = compared.output.substr(charset.size() + 1);
    EXPECT_EQ(verdict, "mismatches 0\n");
    const size_t cids = std::count(charset.begin(), charset.end(), ' ') + 1;
    // H e l o , space W ö r d é; the whole face otherwise (.notdef aside).
    if (subset) EXPECT_EQ(cids, 11u) << charset;
    else EXPECT_GT(cids, 6000u);
  }
}

// The same line, whole and subset, drawn by poppler, mupdf and Ghostscript:
// the six drawings agree.
TEST(CFFFontFileExport, ReadersDrawTheLineAlikeWholeOrSubset) {
  testing::TestFonts fonts;
  std::vector<testing::RenderedPage> drawings;
  for (const bool subset : {false, true}) {
    SCOPED_TRACE(subset ? "subset" : "whole");
    ExportFixture fixture;
    fixture.settings().SetSubsetFonts(subset);
    ExportLine(fixture);
    const std::vector<testing::RenderedPage> drawn = DrawnByThree(fixture);
    drawings.insert(drawings.end(), drawn.begin(), drawn.end());
  }
  for (size_t i = 1; i < drawings.size(); ++i) EXPECT_TRUE(Alike(drawings[0], drawings[i])) << i;
}

// A face of more than 8720 glyphs, whole: its high CIDs are in range for
// the strict readers too, which take the CID count from the Top DICT.
TEST(CFFFontFileExport, StrictReadersDrawAndExtractCIDsAbove8720) {
  testing::TestFonts fonts;
  ExportFixture fixture;
  // 丂 and 丏 are glyphs 10248 and 10249 of IPAex Gothic.
  ExportLine(fixture, u"IPAexGothic", u"丂丏");
  EXPECT_TRUE(testing::QpdfCheckClean(fixture.output()));
  const ExtractedProgram extracted = ExtractProgram(fixture.output(), fixture.dir.path());
  const testing::CommandResult described = testing::DescribeCFFProgram(extracted.program);
  EXPECT_NE(described.output.find("\nglyph cid10248 "), std::string::npos);

  const std::vector<testing::RenderedPage> drawn = DrawnByThree(fixture);
  EXPECT_TRUE(Alike(drawn[0], drawn[1]));  // poppler and mupdf
  EXPECT_TRUE(Alike(drawn[0], drawn[2]));  // and Ghostscript

  const testing::CommandResult text =
      testing::RunCommand("gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=txtwrite -sOutputFile=- " +
                          testing::Quote(fixture.output()) + " 2>&1");
  EXPECT_EQ(text.exitCode, 0);
  EXPECT_NE(text.output.find("丂丏"), std::string::npos) << text.output;
  EXPECT_EQ(text.output.find("rror"), std::string::npos) << text.output;
}

// Encrypted with AES-128 and decrypted again by qpdf, the program is the
// same bytes as in the file that was never encrypted.
TEST(CFFFontFileExport, AnEncryptedProgramDecryptsToTheSameBytes) {
  testing::TestFonts fonts;
  ExportFixture plain;
  ExportLine(plain);
  ExportFixture encrypted;
  encrypted.settings().SetPDFVersion(1);
  encrypted.settings().SetEncryptionType(2);
  encrypted.settings().SetOpenPassword(u"user");
  ExportLine(encrypted);
  const std::filesystem::path decrypted = encrypted.dir / "decrypted.pdf";
  const testing::CommandResult result =
      testing::RunCommand("qpdf --password=user --decrypt " + testing::Quote(encrypted.output()) +
                          " " + testing::Quote(decrypted) + " 2>&1");
  ASSERT_EQ(result.exitCode, 0) << result.output;
  const testing::CommandResult check = testing::RunCommand(
      "qpdf --check --password=user " + testing::Quote(encrypted.output()) + " 2>&1");
  EXPECT_EQ(check.exitCode, 0) << check.output;
  const std::string original = ExtractProgram(plain.output(), plain.dir.path()).program;
  ASSERT_GT(original.size(), 100000u);
  EXPECT_TRUE(ExtractProgram(decrypted, encrypted.dir.path()).program == original);
  // The encrypted file does not carry the program in the clear.
  EXPECT_EQ(encrypted.OutputBytes().find(original.substr(0, 64)), std::string::npos);
}

// In PDF/A-1b the program carries the XMP packet of its face.
TEST(CFFFontFileExport, APdfA1bProgramCarriesItsFacePacket) {
  testing::TestFonts fonts;
  ExportFixture fixture;
  fixture.settings().SetPDFVersion(5);
  ExportLine(fixture);
  EXPECT_TRUE(testing::QpdfCheckClean(fixture.output()));
  const testing::CommandResult result = testing::RunFontTools(R"(import sys, pikepdf
pdf = pikepdf.open(sys.argv[1])
fonts = pdf.pages[0].Resources.Font
(font,) = [fonts[key] for key in fonts.keys()]
program = font.DescendantFonts[0].FontDescriptor.FontFile3
metadata = program.Metadata
print(program.Subtype, metadata.Type, metadata.Subtype)
print('DejaVuSans' in metadata.read_bytes().decode('utf-8'))
)",
                                                              {fixture.output()});
  EXPECT_EQ(result.output, "/CIDFontType0C /Metadata /XML\nTrue\n");
}

}  // namespace
}  // namespace pympdf
