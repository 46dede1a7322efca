// The face registry: which families are found, what their records say, how
// styles are matched to style files, and what their files allow.

#include "host/fonts/WugFace.h"

#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "host/fonts/FontCharSet.h"
#include "host/fonts/FontStyle.h"
#include "host/fonts/IWUGFONT.h"
#include "host/text/ZuvString.h"
#include "support/TestFonts.h"

namespace pympdf {
namespace {

using ZuvPlatform::ToUtf8;

using testing::FaceOf;

// The family fontconfig itself would use for a name, through the same
// configuration the font services read.
std::string FontconfigMatch(const std::string& family) {
  FcConfig* config = FcInitLoadConfigAndFonts();
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  std::string matched;
  FcChar8* name = nullptr;
  if (match != nullptr && FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch)
    matched = reinterpret_cast<const char*>(name);
  if (match != nullptr) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  FcConfigDestroy(config);
  return matched;
}

class WugFaceTest : public ::testing::Test {
 protected:
  testing::TestFonts fonts{testing::OddFontsFolder()};
};

TEST_F(WugFaceTest, OnlyAFaceOfTheFamilyAskedForIsFound) {
  struct Case {
    std::u16string family;
    bool found;
    std::u16string name;  // of the record
    int32_t format;
    bool text;  // bit 0 of the flags
  };
  const Case cases[] = {
      {u"DejaVu Sans", true, u"DejaVu Sans", 2, true},
      {u"dejavu SANS", true, u"DejaVu Sans", 2, true},  // ASCII case does not matter
      {u"IPAexゴシック", true, u"IPAexGothic", 2, true},  // the face's own Japanese name
      {u"@IPAexGothic", true, u"@IPAexGothic", 2, true},
      {u"WenQuanYi Micro Hei Mono", true, u"WenQuanYi Micro Hei Mono", 2, true},
      // The family has OpenType and Type 1 files; the OpenType ones serve.
      {u"Nimbus Sans", true, u"Nimbus Sans", 2, true},
      {u"Standard Symbols PS", true, u"Standard Symbols PS", 2, false},
      {u"Pym Symbol Map", true, u"Pym Symbol Map", 2, false},
      {u"@DejaVu Sans", false, u"", 0, false},  // no vertical forms
      {u"DejaVu", false, u"", 0, false},
      {u"", false, u"", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.family));
    WUGFACE face;
    int32_t notFound = -1;
    EXPECT_EQ(WugGetFaceFromFamily(c.family, 0, 0, FontStyle::kNormal, face, notFound),
              c.found ? 1 : 0);
    EXPECT_EQ(notFound, c.found ? 0 : 1);
    if (!c.found) continue;
    EXPECT_EQ(face.name, c.name);
    EXPECT_EQ(face.format, c.format);
    EXPECT_EQ((face.flags & kWugFaceText) != 0, c.text);
    EXPECT_EQ(face.faceFlag, c.name.starts_with(u"@") ? 1 : 0);
    WUGFACE again;
    ASSERT_EQ(WugGetFace(face.faceId, again), 1);
    EXPECT_EQ(again.name, face.name);
    EXPECT_EQ(again.faceId, face.faceId);
    EXPECT_EQ(WugIsVerticalFont(face.faceId) != 0, c.name.starts_with(u"@"));
  }
}

// fontconfig answers every name with some font, and declares Nimbus Sans
// and Nimbus Roman as metric aliases of Helvetica and Times: none of that
// makes a face of the family asked for.
TEST_F(WugFaceTest, FontconfigSubstitutesAreNotFound) {
  struct Case {
    const char* family;
    const char* substitute;  // what fontconfig offers, when it is sure
  };
  const Case cases[] = {
      {"Helvetica", "Nimbus Sans"},
      {"Times", "Nimbus Roman"},
      {"Courier", "Nimbus Mono PS"},
      {"NoSuchFamily", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.family);
    const std::string matched = FontconfigMatch(c.family);
    EXPECT_FALSE(matched.empty());
    if (c.substitute != nullptr) {
      EXPECT_EQ(matched, c.substitute);
    }
    EXPECT_EQ(FaceOf(ZuvPlatform::FromUtf8(c.family)), -1);
  }
}

TEST_F(WugFaceTest, StylesBecomeTheNearestStyleTheFaceHas) {
  struct Case {
    std::u16string family;
    uint32_t asked;
    uint32_t validated;
  };
  const Case cases[] = {
      // DejaVu Sans (core): Book and Bold only.
      {u"DejaVu Sans", 64, 64},
      {u"DejaVu Sans", 128, 64},
      {u"DejaVu Sans", 4096, 4096},
      {u"DejaVu Sans", 8192, 4096},
      {u"DejaVu Sans", 16384, 4096},  // extra bold: the heaviest there is
      {u"DejaVu Sans", 1, 64},  // thin: the lightest there is
      {u"DejaVu Sans", 256, 64},  // medium (500) is nearer to 400 than to 700
      {u"DejaVu Sans", 1024, 4096},  // semibold (600) nearer to 700
      {u"DejaVu Sans", 64 | 0x40000, 64},  // bits above the style do not count
      // Nimbus Sans: regular, italic, bold and bold italic.
      {u"Nimbus Sans", 128, 128},
      {u"Nimbus Sans", 8192, 8192},
      {u"Nimbus Sans", 32768, 8192},
      // URW Gothic: Book (400) and Demi (600); 500 lies between, and above
      // normal weight the heavier one serves.
      {u"URW Gothic", 256, 1024},
      {u"URW Gothic", 512, 2048},
      // URW Bookman: Light (300) and Demi (600).
      {u"URW Bookman", 64, 16},
      {u"URW Bookman", 4096, 1024},
      {u"IPAexGothic", 8192, 64},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.family) + " " + std::to_string(c.asked));
    uint32_t style = c.asked;
    ASSERT_EQ(WugValidateFontStyle(FaceOf(c.family), style), 1);
    EXPECT_EQ(style, c.validated);
  }
  uint32_t style = 128;
  EXPECT_EQ(WugValidateFontStyle(123456, style), 0);
  EXPECT_EQ(style, 128u);
}

TEST_F(WugFaceTest, EmbeddingFollowsTheLicenceOfTheStyleFile) {
  struct Case {
    std::u16string family;
    int32_t allowed;
  };
  const Case cases[] = {
      {u"DejaVu Sans", 1},  // fsType 0
      {u"Standard Symbols PS", 1},  // 0x0004 preview and print
      {u"WenQuanYi Micro Hei", 1},  // 0x0008 editable
      {u"Pym Restricted", 0},  // 0x0002
      {u"Pym Restricted Print", 1},  // 0x0002 with 0x0004
      {u"Pym Bitmap Only", 0},  // 0x0200
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.family));
    int32_t allowed = -1;
    ASSERT_EQ(WugIsFontEmbeddingAllowed(FaceOf(c.family), FontStyle::kNormal, allowed), 1);
    EXPECT_EQ(allowed, c.allowed);
  }
  int32_t allowed = -1;
  EXPECT_EQ(WugIsFontEmbeddingAllowed(-1, FontStyle::kNormal, allowed), 0);
}

TEST_F(WugFaceTest, CharacterSetAndCodePageComeFromTheCodePageRanges) {
  struct Case {
    std::u16string family;
    uint8_t charSet;
    uint32_t codePage;
  };
  const Case cases[] = {
      {u"DejaVu Sans", FontCharSet::kAnsi, 1252},
      {u"IPAexGothic", FontCharSet::kShiftJis, 932},
      {u"@IPAexGothic", FontCharSet::kShiftJis, 932},
      // Its ranges list Japanese, Chinese and Korean; its names are Chinese.
      {u"WenQuanYi Micro Hei", FontCharSet::kGb2312, 936},
      // No Unicode character map and no code-page range.
      {u"Pym Symbol Map", FontCharSet::kSymbol, 42},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.family));
    const int32_t face = FaceOf(c.family);
    uint8_t charSet = 0xEE;
    ASSERT_EQ(WugGetCharSet(face, charSet), 1);
    EXPECT_EQ(charSet, c.charSet);
    uint32_t codePage = 0;
    ASSERT_EQ(WugGetCodePage(face, codePage), 1);
    EXPECT_EQ(codePage, c.codePage);
  }
}

// The names, checked against what fontTools reads from the same files (the
// Windows English records, which the font manager prefers).
TEST_F(WugFaceTest, NamesComeFromTheStyleFile) {
  struct Case {
    std::u16string family;
    uint32_t style;
    const char* file;
    int index;
    std::u16string postScriptName;  // of the normal style
    std::u16string fontName;  // of the style asked for
  };
  const Case cases[] = {
      {u"DejaVu Sans", 4096, "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 0,
       u"DejaVuSans", u"DejaVuSans-Bold"},
      {u"Nimbus Sans", 8192, "/usr/share/fonts/opentype/urw-base35/NimbusSans-BoldItalic.otf", 0,
       u"NimbusSans-Regular", u"NimbusSans-BoldItalic"},
      {u"@IPAexGothic", 64, "/usr/share/fonts/opentype/ipaexfont-gothic/ipaexg.ttf", 0,
       u"IPAexGothic", u"IPAexGothic"},
      {u"WenQuanYi Micro Hei Mono", 64, "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", 1,
       u"WenQuanYiMicroHeiMono", u"WenQuanYiMicroHeiMono"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.family));
    const int32_t face = FaceOf(c.family);
    std::u16string name;
    ASSERT_EQ(WugGetPostScriptFaceName(face, name), 1);
    EXPECT_EQ(name, c.postScriptName);
    const std::unique_ptr<IWUGFONT> font = WugCreateIWUGFONT(face, c.style);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->GetName(), c.fontName);
    const testing::CommandResult names = testing::ReadFontWithFontTools(
        c.file, c.index,
        "for i in (0, 8, 4):\n"
        "    n = f['name'].getName(i, 3, 1, 0x409)\n"
        "    text = n.toUnicode() if n else (f['name'].getDebugName(i) or '')\n"
        "    sys.stdout.buffer.write((text + '\\n').encode('utf-8'))\n");
    ASSERT_EQ(names.exitCode, 0) << names.output;
    EXPECT_EQ(names.output, ToUtf8(font->GetCopyright()) + "\n" + ToUtf8(font->GetOwner()) + "\n" +
                                ToUtf8(font->GetFullName()) + "\n");
  }
  std::u16string name = u"kept";
  EXPECT_EQ(WugGetPostScriptFaceName(-1, name), 0);
  EXPECT_EQ(name, u"kept");
  EXPECT_EQ(WugCreateIWUGFONT(-1, 64), nullptr);
}

// The locale's variables as a test sets them, restored afterwards.
class LocaleVariables {
 public:
  LocaleVariables() {
    for (const char* name : kNames)
      if (const char* value = std::getenv(name)) saved_.emplace_back(name, value);
  }
  ~LocaleVariables() {
    Set("", "", "");
    for (const auto& [name, value] : saved_) setenv(name.c_str(), value.c_str(), 1);
  }
  void Set(const char* all, const char* ctype, const char* lang) {
    const char* values[] = {all, ctype, lang};
    for (size_t i = 0; i < 3; ++i) {
      if (*values[i] == '\0') unsetenv(kNames[i]);
      else setenv(kNames[i], values[i], 1);
    }
  }

 private:
  static constexpr const char* kNames[] = {"LC_ALL", "LC_CTYPE", "LANG"};
  std::vector<std::pair<std::string, std::string>> saved_;
};

TEST(WugFace, FarEastLocalesAndTheirDefaultFaces) {
  testing::TestFonts fonts;
  LocaleVariables locale;
  struct Case {
    const char *all, *ctype, *lang;
    bool farEast;
    const char* pattern;  // what fontconfig is asked for the Far East face
  };
  const Case cases[] = {
      {"", "", "ja_JP.UTF-8", true, "sans-serif:lang=ja"},
      {"", "zh_CN.UTF-8", "en_US.UTF-8", true, "sans-serif:lang=zh"},
      {"ko_KR", "de_DE.UTF-8", "en_US.UTF-8", true, "sans-serif:lang=ko"},
      {"", "", "de_DE.UTF-8", false, "sans-serif:lang=ja"},
      {"", "", "", false, "sans-serif:lang=ja"},
      // A language code that only begins like one is none of them.
      {"", "", "jam_JM", false, "sans-serif:lang=ja"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.all) + "|" + c.ctype + "|" + c.lang);
    locale.Set(c.all, c.ctype, c.lang);
    EXPECT_EQ(QivIsFarEastWindow(), c.farEast);
    EXPECT_EQ(WugGetDefaultFarEastFontNum(),
              FaceOf(ZuvPlatform::FromUtf8(FontconfigMatch(c.pattern))));
  }
  const int32_t face = WugGetDefaultFontNum();
  ASSERT_GE(face, 0);
  EXPECT_EQ(face, FaceOf(ZuvPlatform::FromUtf8(FontconfigMatch("sans-serif"))));
}

}  // namespace
}  // namespace pympdf
