/*
 * Builds small CFF programs from hand-made outlines and checks them in two ways: against bytes
 * written out in hex, and by what DescribeCFFProgram reads back from them. FooFacts and FooGlyphs
 * describe a font of one glyph, which several tests use as it is or extend. Program runs
 * BuildCFFProgram into a memory buffer, with GivenGlyphs in the place of the font engine; it can
 * refuse to open, or run a hook in the middle of a build. Further tests write single pieces alone,
 * or drive WPDFCFFBuildList step by step to break its charstring file between the steps.
 */
#include "fonts/WPDFCFFBuildList.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "pdf/file/WPDFTempFile.h"
#include "support/CFFProgramCheck.h"
#include "support/TestFonts.h"

namespace pympdf {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes Hex(std::string_view text) {
  Bytes out;
  // Two digits make one byte, so "8B FB" gives 0x8B and 0xFB. A space is stepped over alone, so
  // spaces may stand between bytes but not inside one.
  for (size_t i = 0; i + 1 < text.size();) {
    if (text[i] == ' ') {
      ++i;
      continue;
    }
    out.push_back(static_cast<uint8_t>(std::stoi(std::string(text.substr(i, 2)), nullptr, 16)));
    i += 2;
  }
  return out;
}

// Glyphs given by hand; a glyph it does not know has no outline.
class GivenGlyphs : public CFFGlyphSource {
 public:
  struct Glyph {
    PymCrv::PolycurveT outline;
    int32_t width;
  };
  bool Open() override { return opens; }
  void Close() override {}
  bool Outline(uint32_t glyph, PymCrv::PolycurveT& outline) override {
    // The hook runs before the lookup, so it fires for unknown glyphs too.
    if (onOutline) onOutline();
    const auto it = glyphs.find(glyph);
    if (it == glyphs.end()) return false;
    outline = it->second.outline;
    return true;
  }
  // at() throws for an unknown glyph, so a width may be asked for only after Outline has returned
  // true for that glyph.
  int32_t Width(uint32_t glyph) override { return glyphs.at(glyph).width; }

  std::map<uint32_t, Glyph> glyphs;
  bool opens = true;
  std::function<void()> onOutline;
};

CFFProgramFacts FooFacts() {
  CFFProgramFacts facts;
  facts.name = "ABCDEF+Foo";
  facts.baseName = "Foo";
  facts.fontBBox = {0, -200, 1000, 800};
  facts.glyphs = {36};
  return facts;
}

GivenGlyphs FooGlyphs() {
  GivenGlyphs glyphs;
  glyphs.glyphs[36] = {
      PymCrv::PolycurveT().MoveTo(100, 0).LineTo(500, 0).LineTo(500, 700).LineTo(100, 700), 600};
  return glyphs;
}

// The bytes written so far come back even when the build fails, so ok is the only sign of failure.
std::string Program(const CFFProgramFacts& facts, CFFGlyphSource& glyphs, bool* ok = nullptr) {
  CFFBufferOutput out;
  const bool built = BuildCFFProgram(facts, glyphs, out);
  if (ok) *ok = built;
  return std::string(out.Bytes().begin(), out.Bytes().end());
}

// The one-glyph font Foo, piece by piece. The CIDCount sits in the Top
// DICT (where readers look for it) rather than in the Font DICT: the Top
// DICT grows by the seven bytes the Font DICT loses, so the program keeps
// its 164 bytes while the offsets from the String INDEX on move by seven.
TEST(CFFProgram, TheOneGlyphFontFooIsLaidOutByteForByte) {
  GivenGlyphs glyphs = FooGlyphs();
  bool ok = false;
  const std::string program = Program(FooFacts(), glyphs, &ok);
  ASSERT_TRUE(ok);
  // Each offset after the first is the one before it plus that piece's length: the Top DICT INDEX
  // has 5 bytes of head and 60 of data, so the String INDEX starts at 19 + 65 = 84. The Top DICT
  // holds the later offsets itself: 6D is 109 for the charset, 78 is 120 for the CharStrings. A
  // change in any piece's length therefore moves the rows after it and alters these numbers.
  const struct {
    const char* piece;
    size_t offset;
    const char* hex;
  } pieces[] = {
      {"header", 0, "01 00 04 04"},
      {"Name INDEX", 4, "00 01 01 01 0B 41 42 43 44 45 46 2B 46 6F 6F"},
      {"Top DICT INDEX", 19,
       "00 01 01 01 3D F8 1B F8 1C 8B 0C 1E F8 1D 02 F8 1D 03 F8 18 04 8B 0C 02 "
       "8B FB 5C FA 7C F9 B4 05 1D 00 00 FF FF 0C 22 1D 00 00 00 6D 0F 1D 00 00 00 78 11 "
       "1D 00 00 00 70 0C 25 1D 00 00 00 94 0C 24"},
      {"String INDEX", 84, "00 03 01 01 06 0E 11 41 64 6F 62 65 49 64 65 6E 74 69 74 79 46 6F 6F"},
      {"Global Subr INDEX", 107, "00 00"},
      {"charset", 109, "00 00 24"},
      {"FDSelect", 112, "03 00 01 00 00 00 00 02"},
      {"CharStrings INDEX", 120,
       "00 02 01 01 02 17 0E F8 EC EF 8B 15 8B 8B 15 F8 24 8B 05 8B F9 50 05 FC 24 8B 05 0E"},
      {"FDArray INDEX", 148, "00 01 01 01 0C F8 1D 0C 26 8B 1D 00 00 00 A4 12"},
  };
  for (const auto& p : pieces) {
    const Bytes expected = Hex(p.hex);
    // This has to stop the test, since the iterators below would run past the end of a program
    // that is too short.
    ASSERT_LE(p.offset + expected.size(), program.size()) << p.piece;
    EXPECT_EQ(Bytes(program.begin() + p.offset, program.begin() + p.offset + expected.size()),
              expected)
        << p.piece;
  }
  // The empty Private DICT is at the very end.
  EXPECT_EQ(program.size(), 164u);

  const testing::CommandResult read = testing::DescribeCFFProgram(program);
  ASSERT_EQ(read.exitCode, 0) << read.output;
  // A glyph line gives the width and then the outline's bounds, or a dash where there is no
  // outline: glyph 36 is 600 wide and spans 100 0 to 500 700.
  EXPECT_EQ(read.output,
            "name ABCDEF+Foo\nros Adobe Identity 0\ncidcount 65535\nweight Regular\n"
            "fullname Foo\nfontname Foo\nbbox 0 -200 1000 800\n"
            "glyph .notdef 0 -\nglyph cid00036 600 100 0 500 700\n");
}

TEST(CFFProgram, TheCharsetListsTheGlyphsAndTheCharstringsFollowThem) {
  GivenGlyphs glyphs = FooGlyphs();
  glyphs.glyphs[9000] = {
      PymCrv::PolycurveT().MoveTo(-50, -120).LineTo(1200, -120).LineTo(1200, 880), 1300};
  glyphs.glyphs[68] = {PymCrv::PolycurveT(), 250};  // blank, like a space
  // Glyph 68 is known but empty and keeps its width of 250, while 70 is unknown to the source and
  // comes out 1000 wide. Both read back with a dash.
  const struct {
    const char* what;
    std::vector<uint32_t> written;
    bool bold;
    const char* glyphLines;
  } cases[] = {
      {"no glyphs: .notdef alone", {}, false, "glyph .notdef 0 -\n"},
      // CIDs above 8720 are in range only through the Top DICT's CIDCount.
      {"blank, unknown and high glyphs, and glyph 0 only once",
       {0, 36, 68, 70, 9000},
       true,
       "glyph .notdef 0 -\nglyph cid00036 600 100 0 500 700\nglyph cid00068 250 -\n"
       "glyph cid00070 1000 -\nglyph cid09000 1300 -50 -120 1200 880\n"},
  };
  for (const auto& c : cases) {
    CFFProgramFacts facts = FooFacts();
    facts.glyphs = c.written;
    facts.bold = c.bold;
    bool ok = false;
    const std::string program = Program(facts, glyphs, &ok);
    EXPECT_TRUE(ok) << c.what;
    const testing::CommandResult read = testing::DescribeCFFProgram(program);
    ASSERT_EQ(read.exitCode, 0) << c.what << "\n" << read.output;
    EXPECT_NE(read.output.find(c.bold ? "weight Bold\n" : "weight Regular\n"), std::string::npos)
        << c.what;
    EXPECT_NE(read.output.find("cidcount 65535\n"), std::string::npos) << c.what;
    EXPECT_EQ(read.output.substr(read.output.find("glyph ")), c.glyphLines) << c.what;
  }
}

TEST(CFFProgram, PiecesHoldTheirFormats) {
  WPDFCFFCharset charset({36, 68});
  CFFBufferOutput out;
  EXPECT_TRUE(charset.Write(out));
  // The 3 counts .notdef as well as glyphs 36 and 68. The charset leaves .notdef out and takes 1 +
  // 2 * 2 = 5 bytes; the FDSelect ends its single range with the count, 00 03.
  WPDFCFFFDSelect fdSelect(3);
  EXPECT_TRUE(fdSelect.Write(out));
  EXPECT_EQ(out.Bytes(), Hex("00 00 24 00 44 03 00 01 00 00 00 00 03"));
  EXPECT_EQ(charset.GetSize() + fdSelect.GetSize(), out.Bytes().size());

  // 391 to 393 are the string ids Foo uses for Adobe, Identity and its own name: F8 1B is (0xF8 -
  // 247) * 256 + 0x1B + 108 = 391. Two bytes reach as far as 1131 either way; beyond that 1D and
  // four bytes follow. Forcing picks this long form for small values too, as Foo's offsets do, so
  // the length of the DICT does not depend on where the pieces lie.
  const struct {
    int32_t value;
    bool forced;
    const char* hex;
  } integers[] = {
      {391, false, "F8 1B"},
      {392, false, "F8 1C"},
      {393, false, "F8 1D"},
      {-107, false, "20"},
      {107, false, "F6"},
      {-1131, false, "FE FF"},
      {1132, false, "1D 00 00 04 6C"},
      {-1132, false, "1D FF FF FB 94"},
      {5, true, "1D 00 00 00 05"},
  };
  for (const auto& c : integers) {
    Bytes encoded;
    EncodeCFFDictInteger(encoded, c.value, c.forced);
    EXPECT_EQ(encoded, Hex(c.hex)) << c.value;
  }
}

TEST(CFFProgram, AnIndexTakesOneTwoOrFourByteOffsets) {
  // Offsets count from 1, so the last one is what must fit: 254 bytes end at 255, which is one
  // byte, and 255 bytes end at 256, which needs two. 65535 bytes end at 65536, and the size then
  // goes straight from two to four.
  const struct {
    size_t dataSize;
    uint32_t offsetSize;
  } cases[] = {{254, 1}, {255, 2}, {65534, 2}, {65535, 4}};
  for (const auto& c : cases) {
    WPDFCFFText entry(std::string(c.dataSize, 'x'));
    WPDFCFFIndex index;
    // The index holds only the address, so the entry has to outlive it.
    index.entries.push_back(&entry);
    EXPECT_EQ(index.OffsetSize(), c.offsetSize) << c.dataSize;
    CFFBufferOutput out;
    EXPECT_TRUE(index.Write(out));
    ASSERT_EQ(out.Bytes().size(), index.GetSize()) << c.dataSize;
    EXPECT_EQ(out.Bytes()[2], c.offsetSize) << c.dataSize;
    // The last offset is one more than the data's size.
    uint32_t last = 0;
    // It lies behind the two count bytes, the offset size and the first offset, high byte first.
    for (uint32_t i = 0; i < c.offsetSize; ++i)
      last = last << 8 | out.Bytes()[3 + c.offsetSize + i];
    EXPECT_EQ(last, c.dataSize + 1);
  }
  WPDFCFFIndex empty;
  CFFBufferOutput out;
  EXPECT_TRUE(empty.Write(out));
  EXPECT_EQ(out.Bytes(), Hex("00 00"));
}

// A charstring file that loses data, while the charstrings are made or
// before they are copied in, fails the program instead of leaving it short.
TEST(CFFProgram, AFailedCharstringFileFailsTheProgram) {
  {
    WPDFCFFBuildList builder;
    GivenGlyphs glyphs = FooGlyphs();
    // The hook spoils the builder's own file from inside Outline. The glyph itself is still found,
    // so Build can fail only by noticing the file's error.
    glyphs.onOutline = [&] { builder.Charstrings()->File()->LatchError(); };
    EXPECT_FALSE(builder.Build(FooFacts(), glyphs));
  }
  {
    WPDFCFFBuildList builder;
    GivenGlyphs glyphs = FooGlyphs();
    // Build has to succeed here, so that the error falls between the two steps and Write is the
    // one to report it.
    ASSERT_TRUE(builder.Build(FooFacts(), glyphs));
    builder.Charstrings()->File()->LatchError();
    CFFBufferOutput out;
    EXPECT_FALSE(builder.Write(out));
  }
  GivenGlyphs closed = FooGlyphs();
  closed.opens = false;  // no font-engine instance
  CFFBufferOutput out;
  EXPECT_FALSE(BuildCFFProgram(FooFacts(), closed, out));
}

TEST(CFFProgram, NamesKeepOnlyWhatAPostScriptNameMayHold) {
  // Characters that may not stand in a name are dropped, not replaced: blanks, brackets, slash,
  // percent, control characters and everything beyond ASCII.
  const struct {
    std::u16string name;
    std::string kept;
  } cases[] = {
      {u"DejaVuSans-Bold", "DejaVuSans-Bold"},
      {u"My Font", "MyFont"},
      {u"Brace[1](2){3}<4>/5%6", "Brace123456"},
      {u"W\u00f6rld\u65e5\t\x7f", "Wrld"},
      {u"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(PostScriptName(c.name), c.kept);
}

}  // namespace
}  // namespace pympdf
