// The text metrics record at 1000 units per em, against the OS/2, head,
// hhea and post tables as fontTools reads them.

#include "host/fonts/FontTextMetrics.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "host/fonts/FontCharSet.h"
#include "host/fonts/FontStyle.h"
#include "host/fonts/WugFace.h"
#include "host/text/ZuvString.h"
#include "support/TestFonts.h"

namespace pympdf {
namespace {

namespace PF = FontPitchAndFamily;

// The fields fontTools gives, in the record's order and units; before OS/2
// version 2 the cap and x heights are the tops of "H" and "x".
FontTextMetrics ReadWithFontTools(const std::string& file, int index) {
  // The script prints fourteen integers in the order in which they are extracted below; the two
  // must change together. Lengths are scaled by 1000 / em and rounded half away from zero: 1901 at
  // 2048 units per em gives 928, and -2.5 gives -3, where Python's own round would give -2. The
  // italic angle is in tenths of a degree, so -12 becomes -120, and the weight is taken as it
  // stands.
  const testing::CommandResult result = testing::RunFontTools(
      "import math, sys\nfrom fontTools.ttLib import TTFont\n"
      "f = TTFont(sys.argv[1], fontNumber=" +
          std::to_string(index) +
          ")\n"
          "em = f['head'].unitsPerEm\n"
          "def near(v):\n    return int(math.copysign(math.floor(abs(v) + 0.5), v))\n"
          "def s(v):\n    return near(v * 1000 / em)\n"
          "os2, head, hhea, post = f['OS/2'], f['head'], f['hhea'], f['post']\n"
          "def top(c):\n"
          "    from fontTools.pens.boundsPen import BoundsPen\n"
          "    glyphs = f.getGlyphSet()\n    pen = BoundsPen(glyphs)\n"
          "    glyphs[f.getBestCmap()[ord(c)]].draw(pen)\n    return pen.bounds[3]\n"
          "v2 = os2.version >= 2\n"
          "print(s(os2.sTypoAscender), s(os2.sTypoDescender), s(os2.sTypoLineGap),\n"
          "      s(os2.sCapHeight) if v2 else s(top('H')), s(os2.sxHeight) if v2 else "
          "s(top('x')),\n"
          "      s(head.xMin), s(head.yMax), s(head.xMax), s(head.yMin), near(post.italicAngle * "
          "10),\n"
          "      s(os2.xAvgCharWidth), s(hhea.advanceWidthMax), os2.usWeightClass,\n"
          "      int(bool(os2.fsSelection & 1 or head.macStyle & 2)))\n",
      {file});
  // An EXPECT, because gtest's ASSERT macros cannot be used in a function that returns a value.
  EXPECT_EQ(result.exitCode, 0) << result.output;
  std::istringstream in(result.output);
  FontTextMetrics m;
  // Read as an int first: extracting into a uint8_t would take the character, storing "1" as 49.
  int italic = 0;
  in >> m.ascent >> m.descent >> m.lineGap >> m.capHeight >> m.xHeight >> m.fontBox.left >>
      m.fontBox.top >> m.fontBox.right >> m.fontBox.bottom >> m.italicAngle >> m.averageCharWidth >>
      m.maxCharWidth >> m.weight >> italic;
  m.italic = static_cast<uint8_t>(italic);
  return m;
}

TEST(FontTextMetrics, RecordHoldsTheFaceTablesAtThousandUnits) {
  testing::TestFonts fonts(testing::OddFontsFolder());
  struct Case {
    std::u16string family;
    uint32_t style;
    const char* file;
    int index;
    uint8_t pitchAndFamily;
    uint8_t charSet;
  };
  // The bits shared by the variable-pitch rows. DejaVu Sans Mono spells out its own without
  // kVariablePitch, while WenQuanYi Micro Hei Mono is expected to have it in spite of its name.
  constexpr uint8_t kTrueTypeVariable = PF::kVector | PF::kTrueType | PF::kVariablePitch;
  // The index is the font's place in its file: 1 is the second member of the .ttc collection, and
  // the single fonts use 0.
  const Case cases[] = {
      {u"DejaVu Sans", 64, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0,
       PF::kSwiss | kTrueTypeVariable, FontCharSet::kAnsi},
      {u"DejaVu Sans Mono", 4096, "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf", 0,
       PF::kModern | PF::kVector | PF::kTrueType, FontCharSet::kAnsi},
      {u"DejaVu Serif", 64, "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf", 0,
       PF::kRoman | kTrueTypeVariable, FontCharSet::kAnsi},
      {u"Nimbus Sans", 128, "/usr/share/fonts/opentype/urw-base35/NimbusSans-Italic.otf", 0,
       PF::kDontCare | kTrueTypeVariable, FontCharSet::kAnsi},
      {u"Standard Symbols PS", 64, "/usr/share/fonts/opentype/urw-base35/StandardSymbolsPS.otf", 0,
       PF::kDecorative | kTrueTypeVariable, FontCharSet::kAnsi},
      {u"IPAexGothic", 64, "/usr/share/fonts/opentype/ipaexfont-gothic/ipaexg.ttf", 0,
       PF::kSwiss | kTrueTypeVariable, FontCharSet::kShiftJis},
      {u"WenQuanYi Micro Hei Mono", 64, "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", 1,
       PF::kSwiss | kTrueTypeVariable, FontCharSet::kGb2312},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ZuvPlatform::ToUtf8(c.family));
    testing::HeldInstance instance(c.family, c.style);
    TalvoOpenType::OTMWrapper metrics;
    EXPECT_EQ(WugGetFontTextMetricsRaw(instance.get(), metrics), 1);
    ASSERT_TRUE(metrics.has_value());
    FontTextMetrics expected = ReadWithFontTools(c.file, c.index);
    // The script does not print these two, but the records are compared as wholes, so they are
    // filled in from the row.
    expected.pitchAndFamily = c.pitchAndFamily;
    expected.charSet = c.charSet;
    EXPECT_EQ(*metrics, expected);
  }
  // With no instance the call returns 0 and the wrapper stays empty.
  TalvoOpenType::OTMWrapper metrics;
  EXPECT_EQ(WugGetFontTextMetricsRaw(nullptr, metrics), 0);
  EXPECT_FALSE(metrics.has_value());
}

// A face whose OS/2 table is too old to give cap and x heights, and that
// has no "H" and "x" to measure, has 0 for both.
TEST(FontTextMetrics, HeightsAreZeroWithoutTheFieldsOrTheLetters) {
  testing::ScratchDir dir;
  // Builds the font on the spot: Pym Tiny with its OS/2 version lowered to 1, as the cap and x
  // height fields begin with version 2. The new family name keeps the lookup below from finding
  // the unchanged font.
  const testing::CommandResult made = testing::RunFontTools(
      "import sys\nfrom fontTools.ttLib import TTFont\n"
      "g = TTFont(sys.argv[2] + '/PymTiny.ttf')\n"
      "g['OS/2'].version = 1\n"
      "g['name'].setName('Pym Tiny Old', 1, 3, 1, 0x409)\n"
      "g.save(sys.argv[1] + '/PymTinyOld.ttf')\n",
      {dir.path(), testing::OddFontsFolder()});
  ASSERT_EQ(made.exitCode, 0) << made.output;
  // Comes after the script, so that the saved font is already in the folder when the fonts are set
  // up.
  testing::TestFonts fonts(dir.path());
  testing::HeldInstance instance(u"Pym Tiny Old");
  TalvoOpenType::OTMWrapper metrics;
  EXPECT_EQ(WugGetFontTextMetricsRaw(instance.get(), metrics), 1);
  ASSERT_TRUE(metrics.has_value());
  EXPECT_EQ(metrics->capHeight, 0);
  EXPECT_EQ(metrics->xHeight, 0);
  // The ascender field exists in version 1 too, so the old table costs the record its two heights
  // and not the rest.
  EXPECT_EQ(metrics->ascent, 800);
}

}  // namespace
}  // namespace pympdf
