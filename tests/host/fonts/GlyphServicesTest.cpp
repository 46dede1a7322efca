// Glyphs of an instance: character placement, outlines and advances at 1000
// units per em, the reverse character map and the vertical substitutes,
// checked against what fontTools reads from the same files.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "host/fonts/CharacterMap.h"
#include "host/fonts/CharacterPlacement.h"
#include "host/fonts/FontStyle.h"
#include "host/fonts/GlyphOutline.h"
#include "host/fonts/PymFntEngine.h"
#include "host/fonts/WugFace.h"
#include "host/text/ZuvString.h"
#include "support/TestFonts.h"

namespace pympdf {
namespace {

using PymCrv::NodeType::kClosed;
using PymCrv::NodeType::kControl;
using PymCrv::NodeType::kCurve;
using PymCrv::NodeType::kLine;
using PymCrv::NodeType::kMove;
using ZuvPlatform::ToUtf8;

using Instance = testing::HeldInstance;

std::vector<uint16_t> Place(FontHandle instance, std::u16string_view text) {
  std::vector<uint16_t> glyphs(text.size() * 3 / 2 + 16);
  GCP_RESULTSW results{glyphs, {}, 0};
  const uint32_t count = GQivGetCharacterPlacement(instance, text, results, CGlbLang());
  EXPECT_EQ(count, results.glyphCount);
  glyphs.resize(count);
  return glyphs;
}

// fontTools' view of some characters of a font: code point -> (glyph id,
// hmtx advance), and the units per em.
struct FontToolsView {
  int unitsPerEm = 0;
  std::map<uint32_t, std::pair<int, int>> glyphs;
};

FontToolsView ReadWithFontTools(const std::string& file, int index,
                                const std::vector<uint32_t>& characters) {
  std::string list;
  for (uint32_t c : characters) list += std::to_string(c) + ",";
  const testing::CommandResult result = testing::RunFontTools(
      "import sys\nfrom fontTools.ttLib import TTFont\n"
      "f = TTFont(sys.argv[1], fontNumber=" +
          std::to_string(index) +
          ")\n"
          "cmap = f.getBestCmap()\nprint(f['head'].unitsPerEm)\n"
          "for c in [" +
          list +
          "]:\n"
          "    name = cmap[c]\n"
          "    print(c, f.getGlyphID(name), f['hmtx'][name][0])\n",
      {file});
  EXPECT_EQ(result.exitCode, 0) << result.output;
  FontToolsView view;
  std::istringstream in(result.output);
  in >> view.unitsPerEm;
  for (uint32_t c; in >> c;) in >> view.glyphs[c].first >> view.glyphs[c].second;
  return view;
}

class GlyphServicesTest : public ::testing::Test {
 protected:
  testing::TestFonts fonts{testing::OddFontsFolder()};
};

TEST_F(GlyphServicesTest, WidthsAtThousandAreTheHorizontalMetricsScaled) {
  struct Case {
    std::u16string family;
    uint32_t style;
    const char* file;
    int index;
    std::u16string text;
  };
  const Case cases[] = {
      // 2048 units per em, so most widths round.
      {u"DejaVu Sans", 64, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0,
       u"AgW\u00e4\u20ac\U00010300"},
      {u"DejaVu Sans", 4096, "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 0, u"AgW"},
      {u"Nimbus Sans", 8192, "/usr/share/fonts/opentype/urw-base35/NimbusSans-BoldItalic.otf", 0,
       u"AgW\u00e4"},
      {u"IPAexGothic", 64, "/usr/share/fonts/opentype/ipaexfont-gothic/ipaexg.ttf", 0,
       u"A\u3002\u65e5\U0002000b"},
      {u"WenQuanYi Micro Hei Mono", 64, "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", 1,
       u"Ag\u4e2d"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.family));
    std::vector<uint32_t> characters;
    for (size_t i = 0; i < c.text.size(); ++i) {
      const char16_t unit = c.text[i];
      if (unit >= 0xD800 && unit < 0xDC00) {
        characters.push_back(0x10000 + ((unit - 0xD800) << 10) + (c.text[++i] - 0xDC00));
      } else {
        characters.push_back(unit);
      }
    }
    const FontToolsView expected = ReadWithFontTools(c.file, c.index, characters);
    Instance instance(c.family, c.style);
    ASSERT_NE(instance.get(), nullptr);
    // Surrogate pairs are one character: one glyph each.
    const std::vector<uint16_t> glyphs = Place(instance.get(), c.text);
    ASSERT_EQ(glyphs.size(), characters.size());
    for (size_t i = 0; i < characters.size(); ++i) {
      SCOPED_TRACE(characters[i]);
      const auto [glyph, advance] = expected.glyphs.at(characters[i]);
      EXPECT_EQ(glyphs[i], glyph);
      WugGlyphOutline outline;
      ASSERT_TRUE(WugGetGlyphOutlineData(instance.get(), CGlbChar::Glyph(glyphs[i]), outline));
      EXPECT_EQ(outline.AdvanceWidth(),
                static_cast<int32_t>(std::floor(advance * 1000.0 / expected.unitsPerEm + 0.5)));
      EXPECT_GT(outline.outline.Count(), 0);
    }
  }
}

TEST_F(GlyphServicesTest, BlankGlyphsHaveNoPointsButKeepTheirAdvance) {
  struct Case {
    std::u16string family;
    char16_t blank;
    int32_t advance;
  };
  const Case cases[] = {
      {u"DejaVu Sans", u' ', 318},  // 651 of 2048
      {u"Nimbus Sans", u' ', 278},  // CFF
      {u"IPAexGothic", u'\u3000', 1000},
      {u"Pym CFF Two", u' ', 500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.family));
    Instance instance(c.family);
    WugGlyphOutline outline;
    outline.outline.MoveTo(1, 1);
    // A character code is mapped through the character map first.
    ASSERT_TRUE(WugGetGlyphOutlineData(instance.get(), CGlbChar(c.blank), outline));
    EXPECT_EQ(outline.outline.Count(), 0);
    EXPECT_EQ(outline.advance[0], (tagPOINT{0, 0}));
    EXPECT_EQ(outline.AdvanceWidth(), c.advance);
  }
}

TEST_F(GlyphServicesTest, OutlinesAreCubicContoursClosedOnTheirStart) {
  struct Case {
    std::u16string family;
    int32_t size;
    std::vector<tagPOINT> points;
    std::vector<uint8_t> nodes;
    int32_t advance;
  };
  const Case cases[] = {
      // Lines: FreeType's closing line back to the start is kept.
      {u"Pym Restricted Print",
       1000,
       {{100, 0}, {100, 600}, {500, 600}, {500, 0}, {100, 0}},
       {kMove, kLine, kLine, kLine, kLine | kClosed},
       600},
      {u"Pym CFF Two",
       1000,
       {{100, 0}, {100, 600}, {500, 600}, {500, 0}, {100, 0}},
       {kMove, kLine, kLine, kLine, kLine | kClosed},
       600},
      // The quadratic control point (1024, 2048) of 2048 units becomes the
      // cubic control points two thirds of the way to it, scaled and
      // rounded only then: (333.3, 666.7) and (666.7, 666.7).
      {u"Pym Curves",
       1000,
       {{0, 0}, {333, 667}, {667, 667}, {1000, 0}, {0, 0}},
       {kMove, kControl, kControl, kCurve, kLine | kClosed},
       1000},  // 2049 of 2048
      {u"Pym Curves",
       2048,
       {{0, 0}, {683, 1365}, {1365, 1365}, {2048, 0}, {0, 0}},
       {kMove, kControl, kControl, kCurve, kLine | kClosed},
       2049},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.family) + " at " + std::to_string(c.size));
    Instance instance(c.family, FontStyle::kNormal, c.size);
    WugGlyphOutline outline;
    ASSERT_TRUE(WugGetGlyphOutlineData(instance.get(),
                                       CGlbChar(c.family == u"Pym Curves" ? u'O' : u'A'), outline));
    EXPECT_EQ(std::vector<tagPOINT>(outline.outline.PointSpan().begin(),
                                    outline.outline.PointSpan().end()),
              c.points);
    EXPECT_EQ(
        std::vector<uint8_t>(outline.outline.NodeSpan().begin(), outline.outline.NodeSpan().end()),
        c.nodes);
    EXPECT_EQ(outline.AdvanceWidth(), c.advance);
  }
}

// Real faces: every contour starts with a move, curves come as two control
// points and an end point, and each contour ends, closed, on its start. The
// points lie between the glyph's exact bounds and the bounds of its control
// points as fontTools measures them (a cubic made from a quadratic segment
// has its control points inside the quadratic one's hull).
TEST_F(GlyphServicesTest, InstalledOutlinesHaveWellFormedContours) {
  struct Case {
    std::u16string family;
    const char* file;
  };
  const Case cases[] = {
      {u"DejaVu Sans", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
      {u"Nimbus Sans", "/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf"},
      {u"IPAexGothic", "/usr/share/fonts/opentype/ipaexfont-gothic/ipaexg.ttf"},
  };
  const std::u16string text = u"O@g\u00e9S";
  for (const Case& c : cases) {
    const testing::CommandResult bounds = testing::RunFontTools(
        "import sys\nfrom fontTools.ttLib import TTFont\n"
        "from fontTools.pens.boundsPen import BoundsPen, ControlBoundsPen\n"
        "f = TTFont(sys.argv[1])\nglyphs = f.getGlyphSet()\ncmap = f.getBestCmap()\n"
        "scale = 1000 / f['head'].unitsPerEm\n"
        "for c in " +
            ToUtf8(u"[0x4f, 0x40, 0x67, 0xe9, 0x53]") +
            ":\n"
            "    for pen in (BoundsPen(glyphs), ControlBoundsPen(glyphs)):\n"
            "        glyphs[cmap[c]].draw(pen)\n"
            "        print(*(v * scale for v in pen.bounds))\n",
        {c.file});
    ASSERT_EQ(bounds.exitCode, 0) << bounds.output;
    std::istringstream in(bounds.output);
    Instance instance(c.family);
    for (char16_t character : text) {
      SCOPED_TRACE(ToUtf8(c.family) + " " + std::to_string(character));
      double exact[4], control[4];
      for (double& v : exact) in >> v;
      for (double& v : control) in >> v;
      WugGlyphOutline outline;
      ASSERT_TRUE(WugGetGlyphOutlineData(instance.get(), CGlbChar(character), outline));
      const auto points = outline.outline.PointSpan();
      const auto nodes = outline.outline.NodeSpan();
      ASSERT_FALSE(nodes.empty());
      size_t start = 0;
      double box[4] = {1e9, 1e9, -1e9, -1e9};  // x min, y min, x max, y max
      for (size_t i = 0; i < nodes.size(); ++i) {
        const uint8_t kind = PymCrv::NodeType::Kind(nodes[i]);
        if (i == start) {
          ASSERT_EQ(kind, kMove);
        } else if (kind == kControl) {
          ASSERT_TRUE(i + 2 < nodes.size());
          ASSERT_EQ(PymCrv::NodeType::Kind(nodes[i + 1]), kControl);
          ASSERT_EQ(PymCrv::NodeType::Kind(nodes[i + 2]), kCurve);
          i += 2;
        } else {
          ASSERT_EQ(kind, kLine);
        }
        if ((nodes[i] & kClosed) != 0) {
          EXPECT_EQ(points[i], points[start]);
          start = i + 1;
        }
      }
      EXPECT_EQ(start, nodes.size()) << "the last contour is closed";
      for (const tagPOINT& p : points) {
        box[0] = std::min<double>(box[0], p.x);
        box[1] = std::min<double>(box[1], p.y);
        box[2] = std::max<double>(box[2], p.x);
        box[3] = std::max<double>(box[3], p.y);
      }
      for (int side : {0, 1}) {  // the minimums
        EXPECT_LE(box[side], exact[side] + 0.5);
        EXPECT_GE(box[side], control[side] - 0.5);
      }
      for (int side : {2, 3}) {  // the maximums
        EXPECT_GE(box[side], exact[side] - 0.5);
        EXPECT_LE(box[side], control[side] + 0.5);
      }
    }
  }
}

TEST_F(GlyphServicesTest, ReverseMapGivesTheLowestCharacterOfAGlyph) {
  Instance ipa(u"IPAexGothic");
  const std::vector<uint16_t> glyphs = Place(ipa.get(), u"A\u00a0\u2010-");
  ASSERT_EQ(glyphs.size(), 4u);
  struct Case {
    uint16_t glyph;
    int result;
    uint16_t character;
  };
  const Case cases[] = {
      {glyphs[0], 1, u'A'}, {glyphs[1], 1, u' '},  // the no-break space shares the space's glyph
      {glyphs[2], 1, u'-'},  // U+2010 shares the hyphen-minus's glyph
      {0, 0, 0xBEEF},  // .notdef has no character
      {65535, 0, 0xBEEF},  // beyond the face's glyphs
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.glyph);
    uint16_t character = 0xBEEF;
    EXPECT_EQ(WugGetUnicodeCharForGlyphIndex(ipa.get(), c.glyph, character), c.result);
    EXPECT_EQ(character, c.character);
  }
  // A glyph reached only from beyond the Basic Multilingual Plane has no
  // 16-bit character.
  Instance dejaVu(u"DejaVu Sans");
  const std::vector<uint16_t> oldItalic = Place(dejaVu.get(), u"\U00010300");
  ASSERT_EQ(oldItalic.size(), 1u);
  uint16_t character = 0xBEEF;
  EXPECT_EQ(WugGetUnicodeCharForGlyphIndex(dejaVu.get(), oldItalic[0], character), 0);
  EXPECT_EQ(character, 0xBEEF);
}

// The vertical twin sets "。" with the face's 'vert' substitute, which
// fontTools finds in the GSUB table, and maps the substitute back to "。",
// although the face's character map gives that glyph to the presentation
// form U+FE12.
TEST_F(GlyphServicesTest, VerticalTwinSetsTheVerticalSubstitute) {
  const testing::CommandResult gsub = testing::RunFontTools(
      "import sys\nfrom fontTools.ttLib import TTFont\n"
      "f = TTFont(sys.argv[1])\ngsub = f['GSUB'].table\n"
      "name = f.getBestCmap()[0x3002]\n"
      "for record in gsub.FeatureList.FeatureRecord:\n"
      "    if record.FeatureTag != 'vert': continue\n"
      "    for index in record.Feature.LookupListIndex:\n"
      "        for sub in gsub.LookupList.Lookup[index].SubTable:\n"
      "            if name in getattr(sub, 'mapping', {}):\n"
      "                print(f.getGlyphID(name), f.getGlyphID(sub.mapping[name]))\n"
      "                sys.exit(0)\n",
      {"/usr/share/fonts/opentype/ipaexfont-gothic/ipaexg.ttf"});
  ASSERT_EQ(gsub.exitCode, 0) << gsub.output;
  std::istringstream in(gsub.output);
  int horizontalGlyph = 0, verticalGlyph = 0;
  in >> horizontalGlyph >> verticalGlyph;
  ASSERT_GT(verticalGlyph, 0) << gsub.output;

  Instance horizontal(u"IPAexGothic");
  Instance vertical(u"@IPAexGothic");
  EXPECT_EQ(Place(horizontal.get(), u"\u3002"), std::vector<uint16_t>{uint16_t(horizontalGlyph)});
  EXPECT_EQ(Place(vertical.get(), u"A\u3002"),
            (std::vector<uint16_t>{Place(horizontal.get(), u"A")[0], uint16_t(verticalGlyph)}));
  uint16_t character = 0;
  ASSERT_EQ(WugGetUnicodeCharForGlyphIndex(vertical.get(), uint16_t(verticalGlyph), character), 1);
  EXPECT_EQ(character, 0x3002);
  ASSERT_EQ(WugGetUnicodeCharForGlyphIndex(horizontal.get(), uint16_t(verticalGlyph), character),
            1);
  EXPECT_EQ(character, 0xFE12);
}

TEST_F(GlyphServicesTest, PlacementEdges) {
  // A symbol face answers the characters below U+0100 with its U+F0xx ones.
  Instance symbols(u"Pym Symbol Map");
  EXPECT_EQ(Place(symbols.get(), u" A"), (std::vector<uint16_t>{1, 2}));
  // A character the face lacks, and a lone surrogate, become glyph 0.
  Instance dejaVu(u"DejaVu Sans");
  EXPECT_EQ(Place(dejaVu.get(), u"\u3042\xD800"), (std::vector<uint16_t>{0, 0}));
  // Glyphs that do not fit the caller's arrays give nothing.
  uint16_t one[1];
  GCP_RESULTSW small{one, {}, 7};
  EXPECT_EQ(GQivGetCharacterPlacement(dejaVu.get(), u"AB", small, CGlbLang()), 0u);
  EXPECT_EQ(small.glyphCount, 0u);
  // Advances, when asked for, are those of the outlines.
  uint16_t glyphs[4];
  int32_t advances[4];
  GCP_RESULTSW full{glyphs, advances, 0};
  ASSERT_EQ(GQivGetCharacterPlacement(dejaVu.get(), u"A ", full, CGlbLang()), 2u);
  EXPECT_EQ(advances[1], 318);
  EXPECT_EQ(GQivGetCharacterPlacement(nullptr, u"A", full, CGlbLang()), 0u);
  EXPECT_EQ(GQivGetCharacterPlacement(dejaVu.get(), u"", full, CGlbLang()), 0u);
}

TEST_F(GlyphServicesTest, CharacterRangeAndList) {
  struct Case {
    std::u16string family;
    int result;
    uint16_t first;
    uint16_t last;
    size_t count;
  };
  const Case cases[] = {
      {u"Pym Restricted", 1, 0x20, 0x41, 2},
      {u"Pym Symbol Map", 1, 0xF020, 0xF041, 2},
      {u"Pym Tiny", 0, 0, 0, 0},  // no characters at all
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.family));
    Instance instance(c.family);
    ASSERT_NE(instance.get(), nullptr);
    CGlbChar first, last, fallback;
    EXPECT_EQ(WugGetFontCharRange(instance.get(), first, last, fallback), c.result);
    std::vector<CGlbChar> characters;
    EXPECT_EQ(PYMFNTGetFontEngine()->GetCharacters(instance.get(), characters),
              static_cast<int32_t>(c.count));
    ASSERT_EQ(characters.size(), c.count);
    if (c.result == 0) continue;
    EXPECT_EQ(first, CGlbChar(c.first));
    EXPECT_EQ(last, CGlbChar(c.last));
    EXPECT_EQ(characters.front(), CGlbChar(c.first));
    EXPECT_EQ(characters.back(), CGlbChar(c.last));
    EXPECT_FALSE(characters.front().GetGlyphIndexFlag());
  }
}

}  // namespace
}  // namespace pympdf
