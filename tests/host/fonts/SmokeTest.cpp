/*
 * Takes a list of family names through face lookup, instance creation, metrics, outline, informer,
 * placement and reverse mapping, and prints what each step gives. It asserts nothing, so wrong
 * values show only to someone reading the output. The face id found by the lookup leads to the
 * instance, which the later steps share until it is released at the end of the round. A last block
 * asks fontconfig directly what it matches for Helvetica, to compare with the engine's own answer.
 */
#include <gtest/gtest.h>
#include <fontconfig/fontconfig.h>
#include <iostream>
#include "host/fonts/WugFace.h"
#include "host/fonts/PymFntEngine.h"
#include "host/fonts/GlyphOutline.h"
#include "host/fonts/FontTextMetrics.h"
#include "host/fonts/FontInformer.h"
#include "host/fonts/CharacterPlacement.h"
#include "host/fonts/CharacterMap.h"
#include "host/text/ZuvString.h"
#include "support/TestFonts.h"
namespace pympdf {
TEST(Smoke, Faces) {
  testing::TestFonts fonts;
  for (auto name : {u"DejaVu Sans", u"Helvetica", u"Nimbus Sans", u"IPAexGothic", u"@IPAexGothic", u"WenQuanYi Micro Hei Mono", u"@DejaVu Sans", u"Standard Symbols PS", u"D050000L"}) {
    // The odd starting value 9 makes it visible in the output if the lookup leaves nf unwritten;
    // the -1 for the embedding result below works the same way.
    WUGFACE f; int32_t nf = 9;
    int r = WugGetFaceFromFamily(name, 0, 0, 64, f, nf);
    std::cout << ZuvPlatform::ToUtf8(name) << " r=" << r << " nf=" << nf << " id=" << f.faceId << " name=" << ZuvPlatform::ToUtf8(f.name) << " fmt=" << f.format << " flags=" << f.flags << "\n";
    if (r) {
      std::u16string ps; WugGetPostScriptFaceName(f.faceId, ps);
      uint8_t cs = 0; WugGetCharSet(f.faceId, cs); uint32_t cp = 0; WugGetCodePage(f.faceId, cp);
      int32_t allowed = -1; WugIsFontEmbeddingAllowed(f.faceId, 64, allowed);
      std::cout << "  ps=" << ZuvPlatform::ToUtf8(ps) << " cs=" << int(cs) << " cp=" << cp << " embed=" << allowed << " vert=" << WugIsVerticalFont(f.faceId) << "\n";
      FontHandle h = PYMFNTGetFontEngine()->CreateInstance(nullptr, f.faceId, 64);
      TalvoOpenType::OTMWrapper m; WugGetFontTextMetricsRaw(h, m);
      // The byte-sized fields are cast to int because a stream would print them as characters.
      if (m) std::cout << "  asc=" << m->ascent << " desc=" << m->descent << " cap=" << m->capHeight << " x=" << m->xHeight << " box=" << m->fontBox.left << "," << m->fontBox.top << "," << m->fontBox.right << "," << m->fontBox.bottom << " ital=" << m->italicAngle << " pf=" << int(m->pitchAndFamily) << " cs=" << int(m->charSet) << "\n";
      WugGlyphOutline o; bool ok = WugGetGlyphOutlineData(h, CGlbChar(u'A'), o);
      std::cout << "  A ok=" << ok << " pts=" << o.outline.Count() << " adv=" << o.AdvanceWidth() << "\n";
      auto inf = WugCreateFontInformer(h);
      // The informer can be null, as for a Type 1 face, which has no sfnt file to give.
      if (inf) std::cout << "  informer glyphs=" << inf->GlyphCount() << " cff=" << inf->HasTable(TalvoOpenType::kTagCff) << " ttc=" << inf->IsCollection() << " size=" << inf->TableData(TalvoOpenType::kTagWholeFile).size() << "\n";
      uint16_t g[40]; GCP_RESULTSW res{g, {}, 0};
      uint32_t n = GQivGetCharacterPlacement(h, u"A\u3002", res, CGlbLang());
      std::cout << "  placement n=" << n << " " << g[0] << " " << g[1] << "\n";
      // g[1] is the glyph placed for U+3002; for @IPAexGothic that is the vertical substitute,
      // which should still map back to 3002. The stream keeps its hex mode, so it is set back to
      // decimal for the next lines.
      uint16_t u = 0; WugGetUnicodeCharForGlyphIndex(h, g[1], u); std::cout << "  rev=" << std::hex << u << std::dec << "\n";
      PYMFNTGetFontEngine()->ReleaseInstance(h);
    }
  }
  FcConfig* c = FcInitLoadConfigAndFonts();
  // FcFontMatch expects a pattern that has had both substitutions applied, the configuration's
  // rules first and then the defaults.
  FcPattern* p = FcNameParse((const FcChar8*)"Helvetica"); FcConfigSubstitute(c, p, FcMatchPattern); FcDefaultSubstitute(p);
  // The family string belongs to the matched pattern, so it is printed before that pattern is
  // destroyed.
  FcResult res; FcPattern* m = FcFontMatch(c, p, &res); FcChar8* fam; FcPatternGetString(m, FC_FAMILY, 0, &fam); std::cout << "fc-match Helvetica: " << fam << "\n";
  FcPatternDestroy(m); FcPatternDestroy(p); FcConfigDestroy(c);
}
}
