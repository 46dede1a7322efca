// A family that only has a Type 1 file is a face of format 1: no informer
// (there is no sfnt file to give), glyphs, widths and metrics from the font
// program itself. The face is Nimbus Sans Italic renamed, since the fixture
// family also has OpenType files, which serve it first; its AFM file, which
// the font package ships beside it, gives the widths to check against.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>

#include "host/fonts/CharacterMap.h"
#include "host/fonts/CharacterPlacement.h"
#include "host/fonts/FontInformer.h"
#include "host/fonts/FontTextMetrics.h"
#include "host/fonts/GlyphOutline.h"
#include "host/fonts/PymFntEngine.h"
#include "host/fonts/WugFace.h"
#include "support/TestFonts.h"

namespace pympdf {
namespace {

constexpr const char* kProgram = "/usr/share/fonts/type1/urw-base35/NimbusSans-Italic.t1";
constexpr const char* kMetrics = "/usr/share/fonts/type1/urw-base35/NimbusSans-Italic.afm";

// Character code -> width, from the AFM file's "C code ; WX width" lines.
std::map<int, int> AfmWidths() {
  std::map<int, int> widths;
  std::ifstream in(kMetrics);
  for (std::string line; std::getline(in, line);) {
    int code = 0, width = 0;
    if (std::sscanf(line.c_str(), "C %d ; WX %d", &code, &width) == 2 && code > 0)
      widths[code] = width;
  }
  return widths;
}

void Replace(std::string& text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  text.replace(at, from.size(), to);
}

TEST(Type1Face, ServesGlyphsWidthsAndMetricsWithoutAnInformer) {
  testing::ScratchDir dir;
  std::string program = testing::ReadFileBytes(kProgram);
  Replace(program, "/FamilyName (Nimbus Sans)", "/FamilyName (Pym Type One)");
  Replace(program, "/FullName (Nimbus Sans Italic)", "/FullName (Pym Type One Italic)");
  Replace(program, "/FontName /NimbusSans-Italic", "/FontName /PymTypeOne-Italic");
  testing::WriteFileBytes(dir / "PymTypeOne-Italic.t1", program);
  testing::TestFonts fonts(dir.path());

  WUGFACE face;
  int32_t notFound = 1;
  ASSERT_EQ(WugGetFaceFromFamily(u"Pym Type One", 0, 0, 128, face, notFound), 1);
  EXPECT_EQ(face.format, 1);
  EXPECT_EQ(face.flags & kWugFaceText, kWugFaceText);
  std::u16string name;
  ASSERT_EQ(WugGetPostScriptFaceName(face.faceId, name), 1);
  EXPECT_EQ(name, u"PymTypeOne-Italic");
  uint32_t style = 64;
  ASSERT_EQ(WugValidateFontStyle(face.faceId, style), 1);
  EXPECT_EQ(style, 128u);

  FontHandle instance = PYMFNTGetFontEngine()->CreateInstance(nullptr, face.faceId, 128);
  ASSERT_NE(instance, nullptr);
  EXPECT_EQ(WugCreateFontInformer(instance), nullptr);
  std::vector<CGlbChar> characters;
  EXPECT_GT(PYMFNTGetFontEngine()->GetCharacters(instance, characters), 200);

  const std::map<int, int> widths = AfmWidths();
  for (char16_t c : std::u16string_view(u" AgW&")) {
    SCOPED_TRACE(static_cast<int>(c));
    uint16_t glyphs[16];
    GCP_RESULTSW results{glyphs, {}, 0};
    ASSERT_EQ(GQivGetCharacterPlacement(instance, std::u16string(1, c), results, CGlbLang()), 1u);
    WugGlyphOutline outline;
    ASSERT_TRUE(WugGetGlyphOutlineData(instance, CGlbChar::Glyph(glyphs[0]), outline));
    EXPECT_EQ(outline.AdvanceWidth(), widths.at(c));
    EXPECT_EQ(outline.outline.Count() == 0, c == u' ');
    uint16_t back = 0;
    ASSERT_EQ(WugGetUnicodeCharForGlyphIndex(instance, glyphs[0], back), 1);
    EXPECT_EQ(back, c);
  }

  TalvoOpenType::OTMWrapper metrics;
  ASSERT_EQ(WugGetFontTextMetricsRaw(instance, metrics), 1);
  EXPECT_EQ(metrics->italicAngle, -120);
  EXPECT_EQ(metrics->italic, 1);
  // The font's /FontBBox {left bottom right top}.
  int left = 0, bottom = 0, right = 0, top = 0;
  ASSERT_EQ(std::sscanf(program.c_str() + program.find("/FontBBox"), "/FontBBox {%d %d %d %d}",
                        &left, &bottom, &right, &top),
            4);
  EXPECT_EQ(metrics->fontBox, (tagRECT{left, top, right, bottom}));
  PYMFNTGetFontEngine()->ReleaseInstance(instance);
}

}  // namespace
}  // namespace pympdf
