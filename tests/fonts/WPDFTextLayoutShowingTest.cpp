// The text operators a line of glyphs writes: font, size, moves, strings
// and the private marks, compared byte for byte.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "fonts/WPDFFont.h"
#include "fonts/WPDFFontResource.h"
#include "fonts/WPDFTextLayout.h"
#include "graphics/WPDFMarkingContext.h"
#include "host/text/ZuvString.h"
#include "support/ContentStreamText.h"
#include "support/TestContext.h"
#include "support/TestFonts.h"

namespace pympdf {
namespace {

// 72 pt: a glyph of width w advances w * 254 host units, w * 0.072 pt.
constexpr int32_t kInch = 254000;
constexpr int32_t kTwelvePoints = 42333;  // 11.99990... pt

std::string Hex(std::initializer_list<uint16_t> ids) {
  std::string text;
  char digits[8];
  for (const uint16_t id : ids) {
    std::snprintf(digits, sizeof digits, "%04x", id);
    text += digits;
  }
  return text;
}

class OneCluster : public IZuvGlyphCluster {
 public:
  explicit OneCluster(std::u16string text) : text_(std::move(text)) {}
  int32_t GetKind() const override { return 0; }
  int32_t GetGlyphCount() const override { return 1; }
  std::u16string_view GetSourceText() const override { return text_; }

 private:
  std::u16string text_;
};

// A page's content stream with the layout writing into it.
class TextPage {
 public:
  explicit TextPage(bool roundtripFeatures = false,
                    const std::filesystem::path& extraFonts = testing::OddFontsFolder())
      : fonts(extraFonts) {
    document.settings->SetRoundtripOTFeatures(roundtripFeatures);
    // Referenced, not embedded: a vertical face stays vertical.
    document.settings->SetEmbedFonts(false);
    content = testing::OpenContentStream(document, layout);
    layout.BeginPage(content.get());
  }

  // Vertical text as the host sets it: in a space turned a quarter
  // clockwise, the column along that space's x axis.
  void TurnForVerticalText() {
    static const MATRIX kQuarter{{0, 1, 0, -1, 0, 0}};
    CurrentObjectRecord object;
    object.matrix = &kQuarter;
    layout.SetCurrentObject(object);
  }
  void Style(std::u16string_view family, int32_t size, int32_t angle = 0,
             std::vector<std::pair<int32_t, int32_t>> features = {}) {
    TextStyleRecord style;
    style.face = testing::FaceOf(family);
    style.size = size;
    style.angle = angle;
    style.features = std::move(features);
    ASSERT_EQ(layout.SetFont(style), 0) << ZuvPlatform::ToUtf8(family);
  }
  // Characters (or glyph ids) at their host positions.
  void Add(const std::vector<CGlbChar>& characters, const std::vector<tagPOINT>& at,
           std::vector<std::shared_ptr<IZuvGlyphCluster>> clusters = {}) {
    TextRunRecord run;
    run.characters = characters;
    run.positions = at.data();
    run.clusters = std::move(clusters);
    ASSERT_EQ(layout.AddText(run), 0);
  }
  // The resource of the current font run.
  WPDFFontResource& Resource() {
    return *content->Resources()->AddFont(layout.currentFontRun->face,
                                          layout.currentFontRun->style);
  }
  WPDFFont& Font() { return *Resource().Font(); }
  std::string FontName() { return ZuvPlatform::ToUtf8(Resource().Name()); }
  // The glyph ids of a text in the current font.
  std::vector<uint16_t> Ids(std::u16string_view text) {
    std::vector<CGlbChar> glyphs;
    Font().MapTextToGlyphs(text, glyphs);
    std::vector<uint16_t> ids;
    for (const CGlbChar g : glyphs) ids.push_back(g.Code());
    return ids;
  }
  // Every collected line, as a fill would write them.
  std::string Written() {
    for (const WPDFTextLine& line : layout.lines) EXPECT_TRUE(layout.WriteText(line));
    layout.ClearLines();
    return testing::ContentStreamText(*content);
  }

  testing::TestFonts fonts;
  testing::TestContext document;
  WPDFTextLayout& layout = document.textLayout;
  std::unique_ptr<WPDFMarkingContext> content;
};

std::vector<CGlbChar> Text(std::u16string_view text) {
  std::vector<CGlbChar> characters;
  for (const char16_t c : text) characters.emplace_back(c);
  return characters;
}

TEST(TextShowing, SizeIsRoundedAndTheFontFollowsThePositioning) {
  TextPage page;
  page.Style(u"DejaVu Sans", kTwelvePoints);
  page.Add(Text(u"A"), {{kInch, 2 * kInch}});
  const uint16_t a = page.Ids(u"A")[0];
  EXPECT_EQ(page.Written(), "BT\r\n72.0000 144.0000 TD\r\n" + page.FontName() + " 12.0000 Tf\r\n<" +
                                Hex({a}) + ">Tj\r\n");
}

// One string while the positions follow from the advances within 0.05 pt;
// a line that repeats the last vertical move at the same start is shown
// with "'" alone.
TEST(TextShowing, StringsAndLinesShareWhatTheAdvancesAndMovesAlreadySay) {
  struct Case {
    const char* name;
    int32_t extraGap;  // host units beyond the advance of A
    bool sameString;
  };
  const Case cases[] = {
      {"exact advance", 0, true},
      {"0.04 pt more", 141, true},
      {"0.06 pt more", 212, false},
  };
  for (const Case& c : cases) {
    TextPage page;
    page.Style(u"DejaVu Sans", kInch);
    const std::vector<uint16_t> ids = page.Ids(u"AB");
    const int32_t advance = page.Font().GetGlyphWidth(CGlbChar::Glyph(ids[0])) * 254;
    const int32_t x = kInch, y = 5 * kInch;
    page.Add(Text(u"AB"), {{x, y}, {x + advance + c.extraGap, y}});
    // Two more lines of A one inch apart, each starting at x.
    page.Add(Text(u"AA"), {{x, y - kInch}, {x, y - 2 * kInch}});
    const std::string head = "BT\r\n72.0000 360.0000 TD\r\n" + page.FontName() + " 72.0000 Tf\r\n";
    std::string first;
    if (c.sameString) {
      first = "<" + Hex({ids[0], ids[1]}) + ">Tj\r\n";
    } else {
      char move[64];
      std::snprintf(move, sizeof move, "%.4f 0.0000 TD\r\n", (advance + c.extraGap) * 72.0 / kInch);
      first = "<" + Hex({ids[0]}) + ">Tj\r\n" + move + "<" + Hex({ids[1]}) + ">Tj\r\n";
    }
    // After the second string's move the next line starts back at x.
    std::string second = "0.0000 -72.0000 TD\r\n<" + Hex({ids[0]}) + ">Tj\r\n";
    if (!c.sameString) {
      char move[64];
      std::snprintf(move, sizeof move, "%.4f -72.0000 TD\r\n",
                    -(advance + c.extraGap) * 72.0 / kInch);
      second = move + ("<" + Hex({ids[0]}) + ">Tj\r\n");
    }
    EXPECT_EQ(page.Written(), head + first + second + "<" + Hex({ids[0]}) + ">'\r\n") << c.name;
  }
}

TEST(TextShowing, RotatedRunPlacesEveryGlyphOnItsOwn) {
  TextPage page;
  page.Style(u"DejaVu Sans", kInch, 90000000);
  const std::vector<uint16_t> ids = page.Ids(u"AB");
  const int32_t advance = page.Font().GetGlyphWidth(CGlbChar::Glyph(ids[0])) * 254;
  // Turned glyphs one advance apart on a level baseline: the second is
  // moved in the turned text space, not shown after the first.
  page.Add(Text(u"AB"), {{kInch, kInch}, {kInch + advance, kInch}});
  char move[64];
  std::snprintf(move, sizeof move, "0.0000 %.4f TD\r\n", -advance * 72.0 / kInch);
  EXPECT_EQ(page.Written(), "BT\r\n0.0000 1.0000 -1.0000 0.0000 72.0000 72.0000 Tm\r\n" +
                                page.FontName() + " 72.0000 Tf\r\n<" + Hex({ids[0]}) + ">Tj\r\n" +
                                move + "<" + Hex({ids[1]}) + ">Tj\r\n");
}

TEST(TextShowing, VerticalRunMovesWithTdAndCentresItsGlyphs) {
  TextPage page;
  page.TurnForVerticalText();
  page.Style(u"@IPAexGothic", kInch);
  ASSERT_NE(page.layout.currentFontRun, nullptr);
  ASSERT_TRUE(page.layout.currentFontRun->vertical);
  // In the object's space the column runs along x; on the page, down
  // from (216 pt, 144 pt), the way it is written even when the host adds
  // its glyphs from the bottom.
  page.Add(Text(u"書"), {{-kInch, 3 * kInch}});
  page.Add(Text(u"縦"), {{-2 * kInch, 3 * kInch}});
  const std::vector<uint16_t> ids = page.Ids(u"縦書");
  // Half of 880 per em at 72 pt: 31.68 pt right of the host's x.
  EXPECT_EQ(page.Written(), "BT\r\n247.6800 144.0000 Td\r\n" + page.FontName() +
                                " 72.0000 Tf\r\n<" + Hex({ids[0]}) +
                                ">Tj\r\n0.0000 -72.0000 Td\r\n<" + Hex({ids[1]}) + ">Tj\r\n");
}

TEST(TextShowing, PrivateMarksCarryFeaturesAndCharactersWithoutGlyphMapping) {
  TextPage page(true);
  page.Style(u"DejaVu Sans", kInch, 0, {{1, 2}, {3, 4}});
  // Glyph 0 maps to no character: its source characters travel in a mark.
  page.Add({CGlbChar::Glyph(0)}, {{kInch, kInch}}, {std::make_shared<OneCluster>(u"fi")});
  EXPECT_EQ(page.Written(), "BT\r\n72.0000 72.0000 TD\r\n" + page.FontName() +
                                " 72.0000 Tf\r\n/Talvo_OTF << /OTF1 (1,2;3,4;) >> DP \r\n"
                                "/Talvo_TJ << /CTJ <00660069> >> DP \r\n<0000>Tj\r\n");
}

TEST(TextShowing, WithoutRoundtripFeaturesThereAreNoMarks) {
  TextPage plain(false);
  plain.Style(u"DejaVu Sans", kInch, 0, {{1, 2}});
  plain.Add({CGlbChar::Glyph(0)}, {{kInch, kInch}}, {std::make_shared<OneCluster>(u"fi")});
  EXPECT_EQ(plain.Written().find("Talvo"), std::string::npos);
}

// The painter's side: the rendering mode of each pass, a clip's text
// object ended before the next mode, and the host's own text space.
TEST(TextShape, RenderingModeAndHostTextMatrixPrecedeTheLines) {
  const RUV_FILL fill = RUV_FILL::Uniform(CLR_COLORSPEC::MakeGRAY(0));
  const RUV_OUTLINE pen;
  struct Pass {
    const RUV_FILL* fill;
    const RUV_OUTLINE* outline;
    PathUse use;
  };
  struct Case {
    const char* name;
    std::vector<Pass> passes;
    bool hostMatrix;
    std::vector<std::string> expected;  // in this order, after the colours
  };
  const Case cases[] = {
      {"fill", {{&fill, nullptr, PathUse::kPaint}}, false, {"BT\r\n72.0000 72.0000 TD\r\n"}},
      {"stroke", {{nullptr, &pen, PathUse::kPaint}}, false, {"BT\r\n1 Tr\r\n72.0000 72.0000 TD"}},
      {"fill and stroke", {{&fill, &pen, PathUse::kPaint}}, false, {"BT\r\n2 Tr\r\n"}},
      {"clip, then fill",
       {{&fill, nullptr, PathUse::kClip}, {&fill, nullptr, PathUse::kPaint}},
       false,
       {"BT\r\n4 Tr\r\n", "ET\r\nBT\r\n0 Tr\r\n"}},
      {"host text matrix",
       {{&fill, nullptr, PathUse::kPaint}},
       true,
       {"BT\r\n0.5000 0.0000 0.0000 0.5000 -5.0000 0.0000 Tm\r\n72.0000 72.0000 TD\r\n"}},
  };
  for (const Case& c : cases) {
    TextPage page;
    const MATRIX host{{2, 0, 10, 0, 2, 0}};
    if (c.hostMatrix) page.layout.hostTextMatrix = &host;
    page.Style(u"DejaVu Sans", kInch);
    page.Add(Text(u"A"), {{kInch, kInch}});
    for (const Pass& pass : c.passes) {
      WPDFShapeRecord record;
      record.kind = WPDFShapeRecord::kTextRun;
      record.fill = pass.fill;
      record.outline = pass.outline;
      record.use = pass.use;
      page.content->DrawShape(record);
    }
    const std::string written = testing::ContentStreamText(*page.content);
    size_t at = 0;
    for (const std::string& part : c.expected) {
      at = written.find(part, at);
      ASSERT_NE(at, std::string::npos) << c.name << ": " << part << " in\n" << written;
    }
  }
}

// "Tf" persists across text objects, but not past the "Q" of a state
// saved before it.
TEST(TextShape, FontIsSetAgainOnlyAfterARestore) {
  const RUV_FILL fill = RUV_FILL::Uniform(CLR_COLORSPEC::MakeGRAY(0));
  for (const bool saved : {false, true}) {
    TextPage page;
    page.Style(u"DejaVu Sans", kInch);
    WPDFShapeRecord record;
    record.kind = WPDFShapeRecord::kTextRun;
    record.fill = &fill;
    if (saved) page.content->SaveState();
    page.Add(Text(u"A"), {{kInch, kInch}});
    page.content->DrawShape(record);
    page.layout.ClearLines();
    if (saved) page.content->RestoreState();
    else page.content->EndText();
    page.Add(Text(u"A"), {{kInch, 2 * kInch}});
    page.content->DrawShape(record);
    const std::string written = testing::ContentStreamText(*page.content);
    size_t fonts = 0;
    for (size_t at = written.find(" Tf\r\n"); at != std::string::npos;
         at = written.find(" Tf\r\n", at + 1))
      ++fonts;
    EXPECT_EQ(fonts, saved ? 2u : 1u) << written;
  }
}

// Faults of the placement: every glyph of a character gets a position,
// and a surrogate pair is one character.
TEST(TextLayoutPlacement, EveryGlyphHasAPositionAndSurrogatePairsAreOneCharacter) {
  TextPage page;
  page.Style(u"DejaVu Sans", kInch);
  // U+1F600 as a pair, then A: two glyphs, not three.
  page.Add(Text(u"\U0001F600A"), {{kInch, kInch}, {kInch, kInch}, {kInch + 5000, kInch}});
  ASSERT_EQ(page.layout.lines.size(), 1u);
  const auto& runs = page.layout.lines[0].runs;
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[1].position.x, kInch + 5000);
}

TEST(TextLayoutPlacement, EveryGlyphOfACharacterFollowsTheOneBefore) {
  TextPage page;
  page.TurnForVerticalText();
  page.Style(u"@Pym Split", kInch);
  page.Add(Text(u"A"), {{-kInch, 2 * kInch}});
  ASSERT_EQ(page.layout.lines.size(), 1u);
  const auto& runs = page.layout.lines[0].runs;
  ASSERT_EQ(runs.size(), 2u);
  // Down the column by the first glyph's advance (880 for a vertical font).
  EXPECT_EQ(runs[0].position.y, kInch);
  EXPECT_EQ(runs[1].position.y, kInch - 880 * 254);
  EXPECT_EQ(runs[0].position.x, runs[1].position.x);
}

// A large size times a glyph width does not fit in 32 bits.
TEST(TextLayoutPlacement, LinkRectangleCoversALargeGlyph) {
  TextPage page;
  constexpr int32_t kSize = 3000000;  // about 850 pt
  page.Style(u"DejaVu Sans", kSize);
  page.layout.pendingLink = 1;
  page.Add(Text(u"W"), {{kInch, kInch}});
  const int64_t width = page.Font().GetGlyphWidth(CGlbChar::Glyph(page.Ids(u"W")[0]));
  ASSERT_GT(width * kSize, int64_t{INT32_MAX});
  const tagRECT expected{kInch, kInch + kSize, kInch + static_cast<int32_t>(width * kSize / 1000),
                         kInch};
  EXPECT_EQ(page.layout.pendingLinkRect, expected);
}

}  // namespace
}  // namespace pympdf
