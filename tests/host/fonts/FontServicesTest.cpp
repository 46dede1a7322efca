// The font services' life: started and stopped with the font manager's
// count, instances shared and kept open, and nothing left behind (the
// sanitizer build checks for leaks at exit).

#include <gtest/gtest.h>

#include <vector>

#include "host/fonts/CharacterMap.h"
#include "host/fonts/FontStyle.h"
#include "host/fonts/GlyphClusters.h"
#include "host/fonts/GlyphOutline.h"
#include "host/fonts/JebDeviceContext.h"
#include "host/fonts/PymFntEngine.h"
#include "host/fonts/WugFace.h"
#include "host/system/HostServices.h"
#include "support/TestFonts.h"

namespace pympdf {
namespace {

using testing::FaceOf;

PymFntEngine& Engine() { return *PYMFNTGetFontEngine(); }

TEST(FontServices, ThousandInstanceRequestsOpenTheFileOnce) {
  testing::TestFonts fonts;
  const int32_t dejaVu = FaceOf(u"DejaVu Sans");
  // The lookup reads the face's properties, through the same instance.
  const uint64_t before = host::FontFileOpenCountForTesting();
  const int32_t face = FaceOf(u"IPAexGothic");
  ASSERT_GE(face, 0);
  FontHandle first = Engine().CreateInstance(nullptr, face, FontStyle::kNormal);
  ASSERT_NE(first, nullptr);
  // Held or not, the same face, style and size is the same instance.
  for (int i = 0; i < 1000; ++i) {
    FontHandle instance = Engine().CreateInstance(nullptr, face, FontStyle::kNormal);
    EXPECT_EQ(instance, first);
    Engine().ReleaseInstance(instance);
  }
  Engine().ReleaseInstance(first);
  for (int i = 0; i < 1000; ++i)
    Engine().ReleaseInstance(Engine().CreateInstance(nullptr, face, 64));
  EXPECT_EQ(host::FontFileOpenCountForTesting() - before, 1u);
  // Another style file or another size is an instance of its own.
  FontHandle bold = Engine().CreateInstance(nullptr, dejaVu, FontStyle::kBold);
  FontHandle large = Engine().CreateInstance(nullptr, face, FontStyle::kNormal, 2000);
  EXPECT_NE(large, first);
  EXPECT_EQ(host::FontFileOpenCountForTesting() - before, 3u);
  Engine().ReleaseInstance(bold);
  Engine().ReleaseInstance(large);
}

// Only a few instances nobody holds stay open: a long document's faces do
// not keep every file open.
TEST(FontServices, FewIdleInstancesStayOpen) {
  testing::TestFonts fonts;
  const int32_t face = FaceOf(u"DejaVu Sans");
  for (int32_t size = 1; size <= 40; ++size)
    Engine().ReleaseInstance(Engine().CreateInstance(nullptr, face, 64, size));
  const uint64_t before = host::FontFileOpenCountForTesting();
  Engine().ReleaseInstance(Engine().CreateInstance(nullptr, face, 64, 40));  // still open
  EXPECT_EQ(host::FontFileOpenCountForTesting(), before);
  Engine().ReleaseInstance(Engine().CreateInstance(nullptr, face, 64, 1));  // closed long ago
  EXPECT_EQ(host::FontFileOpenCountForTesting(), before + 1);
}

TEST(FontServices, InstancesRefuseWhatTheyCannotOpen) {
  testing::TestFonts fonts;
  const int32_t face = FaceOf(u"DejaVu Sans");
  EXPECT_EQ(Engine().CreateInstance(nullptr, -1, 64), nullptr);
  EXPECT_EQ(Engine().CreateInstance(nullptr, 1 << 30, 64), nullptr);
  EXPECT_EQ(Engine().CreateInstance(nullptr, face, 64, 0), nullptr);
  Engine().ReleaseInstance(nullptr);
  std::vector<CGlbChar> characters{CGlbChar(1)};
  EXPECT_EQ(Engine().GetCharacters(nullptr, characters), 0);
  EXPECT_TRUE(characters.empty());
  WugGlyphOutline outline;
  EXPECT_FALSE(WugGetGlyphOutlineData(nullptr, CGlbChar::Glyph(1), outline));
  FontHandle instance = Engine().CreateInstance(nullptr, face, 64);
  EXPECT_FALSE(WugGetGlyphOutlineData(instance, CGlbChar::Glyph(60000), outline));
  Engine().ReleaseInstance(instance);
}

// The services run from the first start to the last shut-down, and a restart
// reads the configuration anew.
TEST(FontServices, StartAndStopFollowTheCount) {
  ASSERT_EQ(host::FontManagerService().Count(), 0);
  testing::UseTestFonts();
  ASSERT_EQ(WugInitFontManager(false, false), 1);
  ASSERT_EQ(WugInitFontManager(false, false), 1);
  EXPECT_GE(FaceOf(u"DejaVu Sans"), 0);
  EXPECT_EQ(FaceOf(u"Pym Tiny"), -1);
  WugShutdownFontManager();
  EXPECT_GE(FaceOf(u"DejaVu Sans"), 0) << "one start is still counted";
  // An instance held when the services stop loses its face, and is freed by
  // its last release.
  FontHandle held = Engine().CreateInstance(nullptr, FaceOf(u"DejaVu Sans"), 64);
  ASSERT_NE(held, nullptr);
  WugShutdownFontManager();
  EXPECT_EQ(FaceOf(u"DejaVu Sans"), -1);
  WUGFACE face;
  EXPECT_EQ(WugGetFace(0, face), 0);
  EXPECT_EQ(Engine().CreateInstance(nullptr, 0, 64), nullptr);
  WugGlyphOutline outline;
  EXPECT_FALSE(WugGetGlyphOutlineData(held, CGlbChar(u'A'), outline));
  uint16_t character = 0;
  EXPECT_EQ(WugGetUnicodeCharForGlyphIndex(held, 36, character), 0);
  Engine().ReleaseInstance(held);
  WugShutdownFontManager();  // one too many: nothing happens
  EXPECT_EQ(host::FontManagerService().Count(), 0);

  testing::TestFonts again(testing::OddFontsFolder());
  EXPECT_GE(FaceOf(u"Pym Tiny"), 0);
}

TEST(FontServices, AFailedStartLeavesNothingRunning) {
  host::FontManagerService().FailStartsForTesting(true);
  EXPECT_EQ(WugInitFontManager(false, false), 0);
  host::FontManagerService().FailStartsForTesting(false);
  EXPECT_EQ(host::FontManagerService().Count(), 0);
  EXPECT_EQ(FaceOf(u"DejaVu Sans"), -1);
}

TEST(FontServices, DeviceContextIsNeverNull) {
  for (void* window : {static_cast<void*>(nullptr), reinterpret_cast<void*>(0x1234)}) {
    const HDC context = JebGetDC(window);
    EXPECT_NE(context, nullptr);
    EXPECT_EQ(JebReleaseDC(window, context), 1);
  }
  EXPECT_EQ(JebReleaseDC(nullptr, nullptr), 0);
}

class Cluster : public IZuvGlyphCluster {
 public:
  Cluster(int32_t kind, int32_t glyphs, std::u16string text)
      : kind_(kind), glyphs_(glyphs), text_(std::move(text)) {}
  int32_t GetKind() const override { return kind_; }
  int32_t GetGlyphCount() const override { return glyphs_; }
  std::u16string_view GetSourceText() const override { return text_; }

 private:
  int32_t kind_;
  int32_t glyphs_;
  std::u16string text_;
};

TEST(FontServices, GlyphClustersGiveTheirSourceCharacters) {
  struct Case {
    std::shared_ptr<IZuvGlyphCluster> cluster;
    int32_t count;
    int32_t taken;
    std::u16string characters;
  };
  const Case cases[] = {
      {std::make_shared<Cluster>(0, 1, u"ffi"), 5, 1, u"ffi"},  // a ligature
      {std::make_shared<Cluster>(0, 2, u"\u0915\u094d"), 5, 2, u"\u0915\u094d"},
      {std::make_shared<Cluster>(0, 4, u"abcd"), 3, 3, u"abcd"},  // no more than asked
      {std::make_shared<Cluster>(IZuvGlyphCluster::kWholeText, 1, u"whole"), 7, 7, u"whole"},
      {std::make_shared<Cluster>(0, 0, u"x"), 3, 0, u""},
      {std::make_shared<Cluster>(0, 1, u"x"), 0, 0, u""},
      {nullptr, 3, 0, u""},
  };
  const std::vector<tagPOINT> positions{{10, 20}, {30, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    std::vector<CGlbChar> characters{CGlbChar(u'?')};
    std::vector<tagPOINT> points{{1, 1}};
    const std::shared_ptr<IZuvGlyphCluster> clusters[] = {c.cluster};
    EXPECT_EQ(WugGetGlbCharsFromGlyphClusters(clusters, positions, c.count, characters, points,
                                              true, 1000, 0),
              c.taken);
    std::u16string text;
    for (const CGlbChar& character : characters) {
      EXPECT_FALSE(character.GetGlyphIndexFlag());
      text.push_back(static_cast<char16_t>(character.Code()));
    }
    EXPECT_EQ(text, c.characters);
    EXPECT_EQ(points, std::vector<tagPOINT>(c.characters.size(), tagPOINT{10, 20}));
  }
}

}  // namespace
}  // namespace pympdf
