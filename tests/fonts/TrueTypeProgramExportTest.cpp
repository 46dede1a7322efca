// Exports whose text is set in TrueType faces that carry their own program
// (ConvertTrueType off), judged by real readers: poppler lists and renders
// the fonts and extracts the text, mupdf renders them, pikepdf takes the
// program out of the file and fontTools reads it.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/text/ZuvString.h"
#include "pympdf/HostFonts.h"
#include "pympdf/PortDriver.h"
#include "support/ExportFixture.h"
#include "support/HostDrawing.h"
#include "support/HostTextDrawing.h"
#include "support/PdfInspect.h"
#include "support/RenderedPage.h"
#include "support/TestFiles.h"
#include "support/TestFonts.h"

namespace pympdf {
namespace {

using testing::ExportFixture;
using testing::In;

// Sets short lines of text through the port, exports them with TrueType conversion off and reads
// the finished PDF back with outside tools. The tests go through Export, which configures the
// fixture, draws the lines and writes the file; they then judge fixture.output(). Text gives what
// a reader extracts, while ReadPrograms runs a Python snippet on the embedded font programs and
// reports through its exit code and printed output.
constexpr int32_t kSize = 24 * testing::kInch / 72;

// Text the host sets with its own placement: a horizontal line from (x, y)
// inches off the page's centre, or a vertical column from its top there.
using Line = testing::HostTextLine;

// Expects rather than asserts, so a line that fails is reported and the remaining lines are still
// drawn.
void Draw(const PortDriver& port, const Line& line) {
  EXPECT_EQ(testing::DrawHostText(port, line, kSize), PortResult::kDone);
}

void Export(ExportFixture& fixture, const std::vector<Line>& lines, bool subset) {
  fixture.settings().SetConvertTrueType(false);
  fixture.settings().SetSubsetFonts(subset);
  fixture.AddDocument({testing::kLetter});
  // Capturing by reference is enough because lines outlives the fixture.Export() call below.
  fixture.DrawPagesWith([&](const PortDriver& port) {
    for (const Line& line : lines) Draw(port, line);
  });
  ASSERT_TRUE(fixture.Export());
  EXPECT_TRUE(testing::QpdfCheckClean(fixture.output()));
}

std::string Text(const std::filesystem::path& pdf) {
  std::string text = testing::RunCommand("pdftotext -raw " + testing::Quote(pdf) + " -").output;
  // pdftotext ends lines with a newline and pages with a form feed. Both are dropped so that a
  // column split over several lines still compares as one string; spaces stay, so "Mono" and the
  // Chinese word after it remain separated.
  std::erase_if(text, [](char c) { return c == '\n' || c == '\f'; });
  return text;
}

// Every FontFile2 of the file, written out beside it by pikepdf, with its
// /Length1 checked against its data; fontTools then runs code on each as
// `f`, the program's path being `p`.
testing::CommandResult ReadPrograms(const std::filesystem::path& pdf, const std::string& code) {
  // The snippet is pasted in as the end of the loop body, so its lines need eight spaces of
  // indentation to run once for each program. Without any FontFile2 it does not run at all and the
  // exit code is still 0, so callers must also look for printed text. With checkChecksums=2
  // fontTools raises an error on a wrong table checksum instead of only logging it.
  return testing::RunFontTools(R"(
import sys, pikepdf
from fontTools.ttLib import TTFont
pdf = pikepdf.open(sys.argv[1])
n = 0
for obj in pdf.objects:
    if isinstance(obj, pikepdf.Dictionary) and '/FontFile2' in obj:
        data = obj.FontFile2.read_bytes()
        assert int(obj.FontFile2.Length1) == len(data), (int(obj.FontFile2.Length1), len(data))
        p = '%s.%d.ttf' % (sys.argv[1], n); n += 1
        open(p, 'wb').write(data)
        f = TTFont(p, checkChecksums=2)
)" + code + "\nprint('programs', n)\n",
                               {pdf});
}

TEST(TrueTypeProgramExport, ASubsetKeepsUsedOutlinesAndRendersLikeTheWholeProgram) {
  testing::TestFonts fonts;
  const std::vector<Line> lines = {
      {u"DejaVu Sans", u"Cr\u00E8me br\u00FBl\u00E9e, caf\u00E9", -3.5, 3}};
  // The two exports differ only in the subset setting, so any difference between their renderings
  // comes from subsetting.
  ExportFixture subset, whole;
  Export(subset, lines, true);
  Export(whole, lines, false);

  const std::string listing =
      testing::Squeezed(testing::RunCommand("pdffonts " + testing::Quote(subset.output())).output);
  // The three columns after the encoding say embedded, subset and has a ToUnicode map.
  EXPECT_NE(listing.find("CID TrueType Identity-H yes yes yes"), std::string::npos) << listing;
  EXPECT_EQ(Text(subset.output()), "Cr\u00E8me br\u00FBl\u00E9e, caf\u00E9");

  // numGlyphs as the face's; "é" and its components byte for byte the
  // face's own, glyphs not shown empty.
  const testing::CommandResult read = ReadPrograms(subset.output(), R"(
        src = TTFont('/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf')
        assert f['maxp'].numGlyphs == src['maxp'].numGlyphs
        raw = lambda t, g: t.reader['glyf'][t['loca'][g]:t['loca'][g + 1]]
        order = src.getGlyphOrder()
        e = src.getGlyphID(src.getBestCmap()[0xE9])
        parts = [src.getGlyphID(c.glyphName) for c in src['glyf'][order[e]].components]
        assert len(parts) == 2
        for g in [e] + parts:
            assert raw(f, g) == raw(src, g) and raw(f, g), order[g]
        empty = sum(1 for g in range(len(order)) if not raw(f, g))
        assert empty > len(order) - 30, empty
)");
  // A failed Python assert arrives here as a nonzero exit code. The script uses one glyph id for
  // both files, which works because the subset keeps the face's numbering. It also requires the
  // compared outlines to be non-empty, since two empty ones would match. The text has 14 distinct
  // characters, so even with the parts of its accented letters fewer than 30 glyphs may have data.
  EXPECT_EQ(read.exitCode, 0) << read.output;
  EXPECT_NE(read.output.find("programs 1"), std::string::npos) << read.output;

  for (const bool poppler : {true, false}) {
    const auto render = [&](const ExportFixture& fixture) {
      return poppler ? testing::RenderedPage::Poppler(fixture.output(), 100, fixture.dir.path())
                     : testing::RenderedPage::MuPDF(fixture.output(), 100, fixture.dir.path());
    };
    // The loops below take their bounds from the subset's page and use them for both images, which
    // fits because both pages are kLetter.
    const testing::RenderedPage a = render(subset), b = render(whole);
    ASSERT_GT(a.Width(), 0);
    EXPECT_EQ(a.Complaints(), "");
    int differing = 0, inked = 0;
    for (int y = 0; y < a.Height(); ++y) {
      for (int x = 0; x < a.Width(); ++x) {
        differing += a.At(x, y) != b.At(x, y);
        // Two blank pages would also be identical, so dark pixels are counted to prove that the
        // text was really painted.
        inked += a.At(x, y).r < 128;
      }
    }
    EXPECT_EQ(differing, 0) << (poppler ? "poppler" : "mupdf");
    EXPECT_GT(inked, 500) << (poppler ? "poppler" : "mupdf");
  }
}

TEST(TrueTypeProgramExport, ACollectionMemberIsEmbeddedAsItsOwnFont) {
  testing::TestFonts fonts;
  for (const bool subset : {true, false}) {
    ExportFixture fixture;
    Export(fixture, {{u"WenQuanYi Micro Hei Mono", u"Mono \u4E2D\u6587", -3.5, 3}}, subset);
    EXPECT_EQ(Text(fixture.output()), "Mono \u4E2D\u6587");
    // TTFont is opened without a font number, which fontTools refuses for a collection, so the
    // embedded program must be a single font. Name 4 is the full font name and tells which member
    // was taken.
    const testing::CommandResult read =
        ReadPrograms(fixture.output(), "        print('name', f['name'].getDebugName(4))");
    EXPECT_EQ(read.exitCode, 0) << read.output;
    // The newline closes the match, so a longer name that merely begins this way does not pass.
    EXPECT_NE(read.output.find("name WenQuanYi Micro Hei Mono\n"), std::string::npos)
        << read.output;
    EXPECT_EQ(testing::RenderedPage::MuPDF(fixture.output(), 72, fixture.dir.path()).Complaints(),
              "");
  }
}

TEST(TrueTypeProgramExport, AVerticalFaceCarriesItsVerticalForms) {
  testing::TestFonts fonts;
  ExportFixture fixture;
  Export(fixture, {{u"@IPAexGothic", u"\u7E26\u66F8\u304D\u3002", 0, 3, true}}, true);
  const std::string bytes = fixture.OutputBytes();
  EXPECT_NE(bytes.find("/Talvo_IsVertical true"), std::string::npos);
  const std::string listing =
      testing::Squeezed(testing::RunCommand("pdffonts " + testing::Quote(fixture.output())).output);
  EXPECT_NE(listing.find("CID TrueType Identity-V yes yes yes"), std::string::npos) << listing;
  EXPECT_EQ(Text(fixture.output()), "\u7E26\u66F8\u304D\u3002");
  // The full stop's vertical form is in the subset, its upright form not.
  const testing::CommandResult read = ReadPrograms(fixture.output(), R"(
        raw = lambda g: f.reader['glyf'][f['loca'][g]:f['loca'][g + 1]]
        src = TTFont('/usr/share/fonts/opentype/ipaexfont-gothic/ipaexg.ttf')
        stop = src.getBestCmap()[0x3002]
        gsub = src['GSUB'].table
        vert = {}
        for record in gsub.FeatureList.FeatureRecord:
            if record.FeatureTag in ('vert', 'vrt2'):
                for index in record.Feature.LookupListIndex:
                    for sub in gsub.LookupList.Lookup[index].SubTable:
                        vert.update(getattr(getattr(sub, 'ExtSubTable', sub), 'mapping', {}))
        print('upright', len(raw(src.getGlyphID(stop))), 'vertical',
              len(raw(src.getGlyphID(vert[stop]))))
)");
  EXPECT_EQ(read.exitCode, 0) << read.output;
  // The script looks up both glyph ids in the installed face, following its vert and vrt2
  // substitutions, then measures their outline data in the embedded program. Length 0 means the
  // glyph was emptied.
  EXPECT_NE(read.output.find("upright 0 vertical"), std::string::npos) << read.output;
  // The length is printed without leading zeros, so "vertical 0" can appear only when the vertical
  // form is empty.
  EXPECT_EQ(read.output.find("vertical 0"), std::string::npos) << read.output;
}

// PDF/A-1b: the program's metadata is the object after it and holds the
// face's font packet; the CID set marks exactly the CIDs /W lists.
TEST(TrueTypeProgramExport, APdfA1bProgramHasItsFontPacketAndACIDSetOfItsGlyphs) {
  testing::TestFonts fonts;
  ExportFixture fixture;
  fixture.settings().SetPDFVersion(5);
  Export(fixture, {{u"DejaVu Sans", u"Sphinx of black quartz", -3.5, 3}}, true);
  // In the CID set the highest bit of a byte comes first: CID 36 is byte 4, mask 0x08. /W mixes
  // two forms, a first CID with an array of widths (two items) and a first and last CID with one
  // shared width (three items), so the index moves on by 2 or 3.
  const testing::CommandResult read = testing::RunFontTools(R"(
import sys, pikepdf
pdf = pikepdf.open(sys.argv[1])
for obj in pdf.objects:
    if isinstance(obj, pikepdf.Dictionary) and '/FontFile2' in obj:
        program, metadata = obj.FontFile2, obj.FontFile2.Metadata
        assert metadata.objgen == (program.objgen[0] + 1, 0), (program.objgen, metadata.objgen)
        packet = metadata.read_bytes().decode()
        assert '<xmpRights:Marked>True</xmpRights:Marked>' in packet and 'DejaVuSans' in packet
        bits = obj.CIDSet.read_bytes()
        marked = {i for i in range(len(bits) * 8) if bits[i // 8] & (0x80 >> (i % 8))}
    if isinstance(obj, pikepdf.Dictionary) and obj.get('/Subtype') == '/CIDFontType2':
        w, listed, i = list(obj.W), set(), 0
        while i < len(w):
            if isinstance(w[i + 1], pikepdf.Array):
                listed |= set(range(int(w[i]), int(w[i]) + len(w[i + 1]))); i += 2
            else:
                listed |= set(range(int(w[i]), int(w[i + 1]) + 1)); i += 3
print('marked', len(marked), 'same', marked == listed)
)",
                                                            {fixture.output()});
  EXPECT_EQ(read.exitCode, 0) << read.output;
  // The sentence has 18 distinct letters, counting the capital S, and the space, which makes 19.
  // One more glyph marked, such as CID 0, would break the match even if /W listed it too.
  EXPECT_NE(read.output.find("marked 19 same True"), std::string::npos) << read.output;
}

}  // namespace
}  // namespace pympdf
