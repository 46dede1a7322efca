// The font informer: the face's own table directory, its tables and a
// private copy of the font file, checked against fontTools' reading of the
// same files.

#include "host/fonts/FontInformer.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "host/fonts/FontStyle.h"
#include "host/fonts/SfntDirectory.h"
#include "host/fonts/WugFace.h"
#include "host/text/ZuvString.h"
#include "support/TestFonts.h"

namespace pympdf {
namespace {

using TalvoOpenType::MakeTag;
using ZuvPlatform::ToUtf8;

constexpr const char* kWqy = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

class Informer {
 public:
  explicit Informer(std::u16string_view family)
      : instance_(family), informer(WugCreateFontInformer(instance_.get())) {}

 private:
  testing::HeldInstance instance_;

 public:
  std::unique_ptr<TalvoOpenType::IFontInformerOTF> informer;
};

// Where fontTools finds a table of a font (or collection member).
uint32_t FontToolsTableOffset(const std::string& file, int index, const std::string& tag) {
  const testing::CommandResult result = testing::RunFontTools(
      "import sys\nfrom fontTools.ttLib import TTFont\n"
      "f = TTFont(sys.argv[1], fontNumber=" +
          std::to_string(index) +
          ")\n"
          "print(f.reader.tables['" +
          tag + "'].offset)\n",
      {file});
  EXPECT_EQ(result.exitCode, 0) << result.output;
  return static_cast<uint32_t>(std::stoul(result.output));
}

uint32_t OffsetInDirectory(std::span<const uint8_t> directory, TalvoOpenType::Tag tag) {
  const uint16_t count = host::ReadU16(directory, 4);
  for (size_t i = 0; i < count; ++i)
    if (host::ReadU32(directory, 12 + 16 * i) == tag)
      return host::ReadU32(directory, 12 + 16 * i + 8);
  return 0;
}

class FontInformerTest : public ::testing::Test {
 protected:
  testing::TestFonts fonts{testing::OddFontsFolder()};
};

// The second member of the collection is found by its own directory. The
// two members share most tables, 'OS/2' among them, so only the directory
// itself (and the tables it does not share, such as 'cmap') tells them apart.
TEST_F(FontInformerTest, CollectionMemberHasItsOwnDirectory) {
  Informer first(u"WenQuanYi Micro Hei");
  Informer second(u"WenQuanYi Micro Hei Mono");
  ASSERT_NE(first.informer, nullptr);
  ASSERT_NE(second.informer, nullptr);
  EXPECT_TRUE(second.informer->IsCollection());
  EXPECT_EQ(first.informer->CollectionIndex(), 0u);
  EXPECT_EQ(second.informer->CollectionIndex(), 1u);
  const std::span<uint8_t> file = second.informer->TableData(TalvoOpenType::kTagWholeFile);
  const std::string onDisk = testing::ReadFileBytes(kWqy);
  ASSERT_EQ(std::string(file.begin(), file.end()), onDisk);

  const std::span<const uint8_t> directory = second.informer->FaceTableDirectory();
  // The collection header names the member's directory.
  ASSERT_GE(host::ReadU32(file, 8), 2u);
  EXPECT_EQ(directory.data(), file.data() + host::ReadU32(file, 16));
  const auto cmap = MakeTag('c', 'm', 'a', 'p');
  const auto os2 = MakeTag('O', 'S', '/', '2');
  EXPECT_EQ(OffsetInDirectory(directory, cmap), FontToolsTableOffset(kWqy, 1, "cmap"));
  EXPECT_NE(OffsetInDirectory(directory, cmap),
            OffsetInDirectory(first.informer->FaceTableDirectory(), cmap));
  EXPECT_EQ(OffsetInDirectory(directory, os2),
            OffsetInDirectory(first.informer->FaceTableDirectory(), os2));
  const std::span<uint8_t> table = second.informer->TableData(cmap);
  EXPECT_EQ(table.data(), file.data() + OffsetInDirectory(directory, cmap));
}

TEST_F(FontInformerTest, TablesAndGlyphCount) {
  struct Case {
    std::u16string family;
    bool glyf;
    bool cff;  // also for CFF2 outlines
    bool collection;
    uint32_t glyphs;
  };
  const Case cases[] = {
      {u"DejaVu Sans", true, false, false, 6253}, {u"Nimbus Sans", false, true, false, 855},
      {u"Pym CFF Two", false, true, false, 3},    {u"IPAexGothic", true, false, false, 12239},
      {u"Pym Tiny", true, false, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.family));
    Informer informer(c.family);
    ASSERT_NE(informer.informer, nullptr);
    EXPECT_EQ(informer.informer->HasTable(MakeTag('g', 'l', 'y', 'f')), c.glyf);
    EXPECT_EQ(informer.informer->HasTable(TalvoOpenType::kTagCff), c.cff);
    EXPECT_TRUE(informer.informer->HasTable(MakeTag('h', 'e', 'a', 'd')));
    EXPECT_FALSE(informer.informer->HasTable(MakeTag('n', 'o', 'n', 'e')));
    EXPECT_TRUE(informer.informer->TableData(MakeTag('n', 'o', 'n', 'e')).empty());
    EXPECT_EQ(informer.informer->IsCollection(), c.collection);
    EXPECT_EQ(informer.informer->GlyphCount(), c.glyphs);
  }
  EXPECT_EQ(WugCreateFontInformer(nullptr), nullptr);
}

// The holder may rewrite the bytes in place: each informer has its own copy,
// and the installed file never changes.
TEST_F(FontInformerTest, EachInformerHoldsAPrivateCopy) {
  const std::string before = testing::ReadFileBytes(kWqy);
  {
    Informer one(u"WenQuanYi Micro Hei Mono");
    const std::span<uint8_t> bytes = one.informer->TableData(TalvoOpenType::kTagWholeFile);
    std::fill(bytes.begin(), bytes.end(), uint8_t{0});
    Informer two(u"WenQuanYi Micro Hei Mono");
    const std::span<uint8_t> other = two.informer->TableData(TalvoOpenType::kTagWholeFile);
    EXPECT_EQ(std::string(other.begin(), other.end()), before);
  }
  EXPECT_EQ(testing::ReadFileBytes(kWqy), before);
}

}  // namespace
}  // namespace pympdf
