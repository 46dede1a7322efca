/*
 * Builds small TrueType fonts and collections in memory, hands them to WPDFTrueTypeFontParser, and
 * checks either the resulting program or the reason for refusing it. Build records where each
 * table and its directory record landed, so tests can damage or inspect exact bytes, and
 * Collection wraps such a font into a two-member file. A test calls Subset or CheckProgram first
 * and then reads Program, LastFault or MemberIndex. The parser edits the buffer of a single font
 * in place but leaves a collection's buffer as it was, so tests copy sizes or bytes beforehand.
 * The last test repeats this with font files that fontTools judges.
 */
#include "fonts/WPDFTrueTypeFontParser.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/TestFiles.h"
#include "support/TestFonts.h"

namespace pympdf {
namespace {

using Fault = WPDFTrueTypeFontParser::Fault;
using Bytes = std::vector<uint8_t>;

// Font files are big-endian, so the high byte goes first. This overwrites bytes that must already
// exist; it does not grow the buffer.
void PutU16(Bytes& b, size_t at, uint32_t v) {
  b[at] = static_cast<uint8_t>(v >> 8);
  b[at + 1] = static_cast<uint8_t>(v);
}
void PutU32(Bytes& b, size_t at, uint32_t v) {
  // The shift runs 24, 16, 8, 0, so the most significant byte lands at the lowest position.
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
}
uint32_t GetU32(const Bytes& b, size_t at) {
  return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) |
         b[at + 3];
}
// The table checksum of the font format: big-endian 32-bit words added with wraparound. A length
// that is not a multiple of four counts as if padded with zeros, so the last two bytes of an
// 18-byte table go into the upper half of the fifth word.
uint32_t Sum(std::span<const uint8_t> bytes) {
  uint32_t sum = 0;
  for (size_t at = 0; at < bytes.size(); ++at) sum += uint32_t{bytes[at]} << (24 - 8 * (at % 4));
  return sum;
}

// A simple outline of 10 bytes (no contours), told apart by its xMin.
std::string Outline(int mark) {
  std::string o(10, '\0');
  // Byte 3 is the low half of the big-endian xMin. Bytes 0 and 1, the contour count, stay zero.
  o[3] = static_cast<char>(mark);
  return o;
}
// A composite of components (glyph, flags); word arguments when flags ask.
std::string Composite(const std::vector<std::pair<uint16_t, uint16_t>>& components) {
  // A contour count of -1, the bytes ff ff, marks a composite. The eight zero bytes complete the
  // ten-byte header with an empty bounding box.
  std::string o = "\xff\xff" + std::string(8, '\0');
  for (size_t i = 0; i < components.size(); ++i) {
    uint16_t flags = components[i].second;
    // Flag 0x0020 says that another component follows, so it is set on all but the last. The last
    // keeps the caller's flags, which lets a test claim a further component that is not there.
    if (i + 1 < components.size()) flags |= 0x0020;
    // The high byte of the glyph index is fixed at zero, so component numbers must stay below 256.
    o += {static_cast<char>(flags >> 8), static_cast<char>(flags), 0,
          static_cast<char>(components[i].first)};
    // Two arguments take four bytes as words and two as bytes; then come two bytes for one scale,
    // four for separate x and y scales, or eight for a matrix. Flags 0x0009 therefore give 4 + 2 =
    // 6. The filler is nonzero, so a reader that skips the wrong length meets wrong flags and not
    // harmless zeros.
    size_t extra = (flags & 0x0001) ? 4 : 2;
    if (flags & 0x0008) extra += 2;
    else if (flags & 0x0040) extra += 4;
    else if (flags & 0x0080) extra += 8;
    o += std::string(extra, '\x01');
  }
  if (o.size() % 2) o += '\0';
  return o;
}

// A small TrueType font: 'cmap' (one (3,1) record unless told), 'glyf',
// 'head', 'loca', 'maxp' and a 'post' of marker bytes, in that order, so
// that everything after 'glyf' has to move when outlines go.
struct Face {
  // The position in this list is the glyph id.
  std::vector<std::string> outlines;
  bool longLoca = false;
  uint16_t cmapPlatform = 3, cmapEncoding = 1;
};

// The positions describe the font as it was built. They are not updated when the parser moves
// tables, so tests subtract the bytes removed or read the directory again.
struct Built {
  Bytes bytes;
  std::map<std::string, size_t> record;  // tag -> directory record position
  std::map<std::string, uint32_t> offset;
};

// The order serves both the directory records and the table data: record i sits at 12 + 16 * i.
constexpr const char* kTags[] = {"cmap", "glyf", "head", "loca", "maxp", "post"};

Built Build(const Face& face) {
  std::map<std::string, std::string> tables;
  // The lengths are passed explicitly because the literals contain zero bytes, at which a plain
  // string conversion would stop. Four bytes of header and one eight-byte record put the subtable
  // at 12, the offset stored in that record.
  tables["cmap"] = std::string("\0\0\0\1", 4) + std::string{0, static_cast<char>(face.cmapPlatform),
                                                            0, static_cast<char>(face.cmapEncoding),
                                                            0, 0,
                                                            0, 12} +
                   std::string("\0\4\0\6\0\0", 6);
  std::string glyf, loca;
  // A short entry stores half the offset, so an outline of 10 bytes makes the next entry 5.
  // Outlines must have even lengths for this to be exact.
  auto entry = [&](size_t offset) {
    if (face.longLoca)
      loca += {static_cast<char>(offset >> 24), static_cast<char>(offset >> 16),
               static_cast<char>(offset >> 8), static_cast<char>(offset)};
    else loca += {static_cast<char>(offset / 2 >> 8), static_cast<char>(offset / 2)};
  };
  for (const std::string& o : face.outlines) {
    entry(glyf.size());
    glyf += o;
  }
  // One more entry closes the last glyph, since a glyph's length is the difference between its
  // entry and the next.
  entry(glyf.size());
  tables["glyf"] = glyf;
  tables["loca"] = loca;
  std::string head(54, '\0');
  head[0] = 0, head[1] = 1;
  // Byte 51 is the low half of indexToLocFormat, which has to agree with the entry size chosen
  // above.
  head[51] = face.longLoca ? 1 : 0;
  tables["head"] = head;
  std::string maxp(6, '\0');
  maxp[1] = 0x50, maxp[2] = 0, maxp[4] = static_cast<char>(face.outlines.size() >> 8);
  // The glyph count fills bytes 4 and 5, the place a malformed case overwrites to ask for more
  // 'loca' entries than exist.
  maxp[5] = static_cast<char>(face.outlines.size());
  tables["maxp"] = maxp;
  tables["post"] = "POST-MARKER-";

  Built built;
  const size_t n = std::size(kTags);
  built.bytes.assign(12 + 16 * n, 0);
  PutU32(built.bytes, 0, 0x00010000);
  PutU16(built.bytes, 4, n);
  for (size_t i = 0; i < n; ++i) {
    const std::string& data = tables[kTags[i]];
    const size_t at = 12 + 16 * i;
    std::memcpy(&built.bytes[at], kTags[i], 4);
    // The current size is the table's offset, so it has to be stored before the data is appended.
    // The checksum field at + 4 stays zero, which lets tests see whether the parser filled it in.
    PutU32(built.bytes, at + 8, built.bytes.size());
    PutU32(built.bytes, at + 12, data.size());
    built.record[kTags[i]] = at;
    built.offset[kTags[i]] = built.bytes.size();
    built.bytes.insert(built.bytes.end(), data.begin(), data.end());
    // Tables start on multiples of four while the directory keeps the unpadded length. 'cmap'
    // begins at 108 and is 18 bytes long, so 126 is rounded up to 128, where 'glyf' starts.
    built.bytes.resize((built.bytes.size() + 3) & ~size_t{3});
  }
  return built;
}

// Returns count + 1 byte offsets relative to 'glyf', with short entries doubled, so both formats
// compare alike. The offset passed in must be where 'loca' lies in this program, after any move.
std::vector<uint32_t> LocaOf(std::span<const uint8_t> program, uint32_t locaOffset, size_t count,
                             bool longLoca) {
  std::vector<uint32_t> entries;
  for (size_t g = 0; g <= count; ++g) {
    const uint8_t* p = program.data() + locaOffset + (longLoca ? 4 : 2) * g;
    entries.push_back(
        longLoca ? (uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3])
                 : 2 * (uint32_t{p[0]} << 8 | p[1]));
  }
  return entries;
}

TEST(WPDFTrueTypeFontParserTest, EmptiesUnusedOutlinesAndMovesWhatFollowsDown) {
  Built font = Build({{Outline(0), Outline(1), Outline(2), Outline(3)}});
  // Taken before the parser runs, because subsetting works on this same buffer.
  const size_t before = font.bytes.size();
  const uint32_t glyf = font.offset["glyf"];
  WPDFTrueTypeFontParser parser(font.bytes, 0);
  ASSERT_TRUE(parser.Subset({0, 3}));
  const std::span<const uint8_t> program = parser.Program();

  // Glyphs 1 and 2 go, at 10 bytes each. 'glyf' shrinks from 40 to 20 bytes, still a multiple of
  // four, so later tables move by exactly 20.
  EXPECT_EQ(program.size(), before - 20);
  // 'loca' lies after 'glyf' and moved with it.
  EXPECT_EQ(LocaOf(program, font.offset["loca"] - 20, 4, false),
            (std::vector<uint32_t>{0, 10, 10, 10, 20}));
  EXPECT_EQ(std::string(program.begin() + glyf, program.begin() + glyf + 10), Outline(0));
  EXPECT_EQ(std::string(program.begin() + glyf + 10, program.begin() + glyf + 20), Outline(3));
  const Bytes out(program.begin(), program.end());
  // A directory record holds tag, checksum, offset and length, four bytes each, so + 12 is the
  // length and + 8 the offset.
  EXPECT_EQ(GetU32(out, font.record["glyf"] + 12), 20u);
  for (const char* tag : {"head", "loca", "maxp", "post"})
    EXPECT_EQ(GetU32(out, font.record[tag] + 8), font.offset[tag] - 20) << tag;
  EXPECT_EQ(std::string(program.begin() + font.offset["post"] - 20,
                        program.begin() + font.offset["post"] - 8),
            "POST-MARKER-");
  // The checksums were made afresh: each table's, and the file's.
  for (const char* tag : kTags) {
    const size_t at = font.record[tag];
    const uint32_t offset = GetU32(out, at + 8), length = GetU32(out, at + 12);
    Bytes table(program.begin() + offset, program.begin() + offset + length);
    // The checksum of 'head' is defined with its adjustment field, at byte 8, taken as zero.
    // Without clearing it in this copy the comparison would fail for that table.
    if (std::string(tag) == "head") PutU32(table, 8, 0);
    EXPECT_EQ(GetU32(out, at + 4), Sum(table)) << tag;
  }
  // The adjustment in 'head' is chosen so that the words of the complete file add up to this
  // constant.
  EXPECT_EQ(Sum(program), 0xB1B0AFBAu);
}

TEST(WPDFTrueTypeFontParserTest, KeepsEveryGlyphWhenAllAreUsed) {
  Built font = Build({{Outline(0), Outline(1), Outline(2)}, true});
  const Bytes original = font.bytes;
  WPDFTrueTypeFontParser parser(font.bytes, 0);
  ASSERT_TRUE(parser.Subset({0, 1, 2}));
  // Build leaves the checksums at zero, so equality shows that a single font with nothing to drop
  // is passed through without even those being rewritten.
  EXPECT_EQ(Bytes(parser.Program().begin(), parser.Program().end()), original);
}

TEST(WPDFTrueTypeFontParserTest, FollowsComponentsPastEveryTransformKind) {
  // Glyph 5 is made of 1 (through a 2-by-2 matrix) and 6, which is made of
  // 3 (word arguments and one scale) and 4 (x and y scales).
  Built font =
      Build({{Outline(0), Outline(1), Outline(2), Outline(3), Outline(4),
              Composite({{1, 0x0080}, {6, 0}}), Composite({{3, 0x0009}, {4, 0x0040}}), Outline(7)},
             true});
  WPDFTrueTypeFontParser parser(font.bytes, 0);
  ASSERT_TRUE(parser.Subset({5}));
  // The offset comes from the directory in font.bytes after the call, because the parser has
  // updated it there; font.offset would still name the old place.
  const std::vector<uint32_t> loca =
      LocaOf(parser.Program(), GetU32(font.bytes, font.record["loca"] + 8), 8, true);
  std::vector<bool> kept;
  for (size_t g = 0; g < 8; ++g) kept.push_back(loca[g + 1] > loca[g]);
  // Asking for 5 brings in 1 and 6, and 6 brings in 3 and 4. Glyph 0 is kept although it was not
  // requested, while 2 and 7 are emptied.
  EXPECT_EQ(kept, (std::vector<bool>{true, true, false, true, true, true, true, false}));
}

TEST(WPDFTrueTypeFontParserTest, ShortLocaEntriesPastSixtyFourKilobytesReadBack) {
  // Forty outlines of 2000 bytes make 80000 bytes. Glyph 35 starts at 70000, stored as 35000, so
  // the doubled value no longer fits into 16 bits.
  std::vector<std::string> outlines(40, std::string(2000, '\0'));
  for (size_t g = 0; g < outlines.size(); ++g) outlines[g][3] = static_cast<char>(g);
  Built font = Build({outlines});
  WPDFTrueTypeFontParser parser(font.bytes, 0);
  ASSERT_TRUE(parser.Subset({1, 35, 39}));
  const uint32_t glyf = GetU32(font.bytes, font.record["glyf"] + 8);
  const std::vector<uint32_t> loca =
      LocaOf(parser.Program(), GetU32(font.bytes, font.record["loca"] + 8), 40, false);
  // Glyphs 0, 1, 35 and 39 remain, 2000 bytes each. Entry 36 ends glyph 35 at 6000 and entry 40
  // ends glyph 39 at 8000; the marker in byte 3 then proves that the right outline was moved
  // there.
  EXPECT_EQ(loca[36], 6000u);
  EXPECT_EQ(loca[40], 8000u);
  EXPECT_EQ(parser.Program()[glyf + loca[39] + 3], 39);
}

// The faults of a hostile or damaged font: each is refused before a byte
// changes, with the reason.
TEST(WPDFTrueTypeFontParserTest, RefusesMalformedProgramsWithoutChangingThem) {
  const Face plain{{Outline(0), Outline(1), Outline(2), Outline(3)}};
  struct Case {
    const char* name;
    Face face;
    // Runs on the finished bytes. Faults that lie in an outline are put into the face instead and
    // leave this step empty.
    std::function<void(Built&)> damage;
    Fault fault;
  };
  // Some values traced: the plain 'glyf' is 40 bytes long with short 'loca' entries. Entry 4, at +
  // 8, becomes 0x7000 and so means byte 57344; entry 2, at + 4, becomes 1 and so means byte 2,
  // below the 10 of entry 1. A count of 400 glyphs needs 802 bytes of 'loca' where 10 exist.
  // Offset 40 for 'post' lies inside the directory, which ends at 108.
  const std::vector<Case> cases = {
      {"file cut inside 'post'", plain, [](Built& b) { b.bytes.resize(b.offset["post"] + 4); },
       Fault::kTableOutsideFile},
      {"table offset past the file", plain,
       [](Built& b) { PutU32(b.bytes, b.record["maxp"] + 8, 0xFFFFFFF0); },
       Fault::kTableOutsideFile},
      {"no 'maxp'", plain, [](Built& b) { std::memcpy(&b.bytes[b.record["maxp"]], "maxq", 4); },
       Fault::kMissingTable},
      {"only a Macintosh character map",
       {plain.outlines, false, 1, 0},
       [](Built&) {},
       Fault::kNoUnicodeCmap},
      {"loca entry past 'glyf'", plain,
       [](Built& b) { PutU16(b.bytes, b.offset["loca"] + 8, 0x7000); }, Fault::kBadLoca},
      {"loca falling", plain, [](Built& b) { PutU16(b.bytes, b.offset["loca"] + 4, 1); },
       Fault::kBadLoca},
      {"loca shorter than numGlyphs asks", plain,
       [](Built& b) { PutU16(b.bytes, b.offset["maxp"] + 4, 400); }, Fault::kBadLoca},
      {"self-referencing composite",
       {{Outline(0), Outline(1), Composite({{2, 0}}), Outline(3)}},
       [](Built&) {},
       Fault::kComponentCycle},
      {"composites naming each other",
       {{Outline(0), Composite({{2, 0}}), Composite({{1, 0}}), Outline(3)}},
       [](Built&) {},
       Fault::kComponentCycle},
      {"component past the glyph's end",
       {{Outline(0), Outline(1), Composite({{1, 0x0020}}), Outline(3)}},
       [](Built&) {},
       Fault::kBadComponent},
      {"component naming no glyph",
       {{Outline(0), Outline(1), Composite({{200, 0}}), Outline(3)}},
       [](Built&) {},
       Fault::kBadComponent},
      {"outline shorter than its header",
       {{Outline(0), Outline(1), std::string("\0\1\0\0", 4), Outline(3)}},
       [](Built&) {},
       Fault::kBadOutline},
      {"table inside 'glyf'", plain,
       [](Built& b) { PutU32(b.bytes, b.record["post"] + 8, b.offset["glyf"] + 4); },
       Fault::kOverlappingTables},
      {"a table inside the directory, whose checksums are rewritten", plain,
       [](Built& b) { PutU32(b.bytes, b.record["post"] + 8, 40); }, Fault::kOverlappingTables},
  };
  for (const Case& c : cases) {
    Built font = Build(c.face);
    c.damage(font);
    // Copied after the damage and before parsing, so the last check compares the parser's effect
    // alone.
    const Bytes damaged = font.bytes;
    WPDFTrueTypeFontParser parser(font.bytes, 0);
    // Requesting all four glyphs makes sure the faulty outline is among those visited.
    EXPECT_FALSE(parser.Subset({0, 1, 2, 3})) << c.name;
    EXPECT_EQ(parser.LastFault(), c.fault) << c.name;
    EXPECT_EQ(font.bytes, damaged) << c.name;
  }
}

TEST(WPDFTrueTypeFontParserTest, BoundsComponentNesting) {
  std::vector<std::string> outlines = {Outline(0)};
  // With a limit of 8, levels would be 10: glyphs 1 to 9 each name the next one and glyph 10 is a
  // simple outline. Starting at 1 is then too deep although nothing repeats, and it is reported as
  // the same fault as a real cycle.
  const int levels = WPDFTrueTypeFontParser::kMaxComponentDepth + 2;
  for (int g = 1; g < levels; ++g) outlines.push_back(Composite({{uint16_t(g + 1), 0}}));
  outlines.push_back(Outline(levels));
  Built deep = Build({outlines});
  WPDFTrueTypeFontParser parser(deep.bytes, 0);
  EXPECT_FALSE(parser.CheckProgram({1}));
  EXPECT_EQ(parser.LastFault(), Fault::kComponentCycle);
  // The same chain entered near its end is shallow enough.
  WPDFTrueTypeFontParser shallow(deep.bytes, 0);
  // From here three composites lead to the simple outline, so the chain's total length does not
  // count, just the part reached from the requested glyph.
  EXPECT_TRUE(shallow.CheckProgram({uint32_t(levels - 3)}));
}

// A collection of two members that share every table but 'post'.
Bytes Collection(const Built& font, uint32_t& secondDirectory) {
  Bytes ttc(12 + 8, 0);
  // The header is the tag 'ttcf', a version and the member count, followed by one four-byte
  // directory offset for each member, 20 bytes in all.
  PutU32(ttc, 0, 0x74746366);
  PutU32(ttc, 4, 0x00010000);
  PutU32(ttc, 8, 2);
  // As long as the first member's 'post', so the length in the copied directory record stays
  // right.
  const std::string otherPost = "SECOND-POST-";
  const size_t directorySize = 12 + 16 * std::size(kTags);
  const size_t base = ttc.size();
  const size_t post = base + font.bytes.size();
  // The layout is header, the complete font, the second 'post', then the second directory.
  // Reported to the caller because a member is selected by the position of its directory.
  secondDirectory = static_cast<uint32_t>(post + otherPost.size());
  ttc.resize(secondDirectory + directorySize);
  std::memcpy(&ttc[base], font.bytes.data(), font.bytes.size());
  std::memcpy(&ttc[post], otherPost.data(), otherPost.size());
  std::memcpy(&ttc[secondDirectory], font.bytes.data(), directorySize);
  for (size_t i = 0; i < std::size(kTags); ++i) {
    // Offsets in a collection count from the start of the file, so in both directories each one
    // grows by the 20 bytes now in front of the font.
    for (const uint32_t directory : {uint32_t(base), secondDirectory}) {
      const size_t at = directory + 12 + 16 * i + 8;
      PutU32(ttc, at, GetU32(ttc, at) + base);
    }
  }
  // Must follow the loop, which would otherwise add base to this offset a second time.
  PutU32(ttc, secondDirectory + font.record.at("post") + 8, post);
  PutU32(ttc, 12, base);
  PutU32(ttc, 16, secondDirectory);
  return ttc;
}

TEST(WPDFTrueTypeFontParserTest, WritesTheCollectionMemberOfTheFaceAsAFontOfItsOwn) {
  const Built font = Build({{Outline(0), Outline(1), Outline(2), Outline(3)}});
  uint32_t second = 0;
  Bytes ttc = Collection(font, second);
  const Bytes original = ttc;
  // Both passes use the same buffer, which works because a collection is not modified; the
  // comparison at the end of each pass holds the parser to that.
  for (const bool subset : {false, true}) {
    WPDFTrueTypeFontParser parser(ttc, second);
    ASSERT_TRUE(subset ? parser.Subset({0, 3}) : parser.CheckProgram({0, 1, 2, 3}));
    // The parser is given a directory offset, not an index, and finds the member by matching it
    // against the collection's list.
    EXPECT_EQ(parser.MemberIndex(), 1u);
    const Bytes program(parser.Program().begin(), parser.Program().end());
    EXPECT_EQ(GetU32(program, 0), 0x00010000u);
    // The new font keeps the order of the directory records, so positions recorded by Build apply
    // to it, while the offset has to be read afresh.
    const size_t post = GetU32(program, font.record.at("post") + 8);
    EXPECT_EQ(std::string(program.begin() + post, program.begin() + post + 12), "SECOND-POST-");
    // The collection header, the other directory and the other 'post' are left out, so the size
    // equals that of the stand-alone font, less 20 bytes when glyphs 1 and 2 are emptied.
    EXPECT_EQ(program.size(), font.bytes.size() - (subset ? 20 : 0));
    // Holds without subsetting too: a member taken out of a collection gets new checksums, unlike
    // a complete single font.
    EXPECT_EQ(Sum(program), 0xB1B0AFBAu);
    // The collection itself, the informer's copy, is read only.
    EXPECT_EQ(ttc, original);
  }
}

TEST(WPDFTrueTypeFontParserTest, RefusesCollectionsThatDoNotHoldTheFace) {
  const Built font = Build({{Outline(0), Outline(1)}});
  uint32_t second = 0;
  // Has to run before the table below is built, since this call sets second and the cases copy its
  // value. Each case then damages its own copy of these bytes.
  const Bytes good = Collection(font, second);
  struct Case {
    const char* name;
    std::function<void(Bytes&)> damage;
    uint32_t directory;
    Fault fault;
  };
  // A count of 0x40000000 times four bytes wraps to 0 in 32 bits, so a bounds check in that width
  // would let it through. In the third case the slot at 16 and the requested directory hold the
  // same value, so the member is found and then refused for its position. In the last, + 12 + 8 is
  // the offset field of the member's first record.
  const std::vector<Case> cases = {
      {"numFonts past the file", [](Bytes& b) { PutU32(b, 8, 0x40000000); }, second,
       Fault::kTableOutsideFile},
      {"no member at the face's directory", [](Bytes&) {}, second + 4, Fault::kNoMember},
      {"member directory past the file", [](Bytes& b) { PutU32(b, 16, 0xFFFFFF00); }, 0xFFFFFF00,
       Fault::kTableOutsideFile},
      {"member table past the file", [&](Bytes& b) { PutU32(b, second + 12 + 8, 0xFFFFFF00); },
       second, Fault::kTableOutsideFile},
  };
  for (const Case& c : cases) {
    Bytes ttc = good;
    c.damage(ttc);
    WPDFTrueTypeFontParser parser(ttc, c.directory);
    EXPECT_FALSE(parser.CheckProgram({0})) << c.name;
    EXPECT_EQ(parser.LastFault(), c.fault) << c.name;
  }
}

// Installed fonts and a fontTools-built composite, judged by fontTools: the subset loads with every
// checksum checked, keeps numGlyphs, and holds the used glyphs and their components byte for byte
// and nothing else.
constexpr const char* kJudgeSubset = R"(
import sys
from fontTools.ttLib import TTFont
orig = TTFont(sys.argv[1], fontNumber=int(sys.argv[2]), lazy=True)
sub = TTFont(sys.argv[3], checkChecksums=2)
used = {int(g) for g in sys.argv[4].split(',')}
data = open(sys.argv[3], 'rb').read() + b'\0\0\0'
total = sum(int.from_bytes(data[i:i+4], 'big') for i in range(0, len(data) - 3, 4)) & 0xFFFFFFFF
assert total == 0xB1B0AFBA, hex(total)
order = orig.getGlyphOrder()
assert sub['maxp'].numGlyphs == orig['maxp'].numGlyphs
def raw(font, gid):
    loca, glyf = font['loca'], font.reader['glyf']
    return glyf[loca[gid]:loca[gid + 1]]
kept = set(used) | {0}
todo = list(kept)
while todo:
    g = orig['glyf'][order[todo.pop()]]
    if g.isComposite():
        for c in g.components:
            gid = orig.getGlyphID(c.glyphName)
            if gid not in kept:
                kept.add(gid); todo.append(gid)
for gid in range(len(order)):
    want = raw(orig, gid) if gid in kept else b''
    assert raw(sub, gid) == want, (gid, order[gid])
print('components', len(kept - used - {0}), 'loca', sub['head'].indexToLocFormat,
      'name', sub['name'].getDebugName(4))
)";

// The glyphs of the characters in the font's best character map.
std::set<uint32_t> GlyphsOf(const std::filesystem::path& file, int index,
                            std::u32string_view text) {
  // Joins the character codes into a Python list. A character the font does not map raises an
  // error before anything is printed.
  std::string codes;
  for (const char32_t c : text) codes += (codes.empty() ? "" : ",") + std::to_string(c);
  const testing::CommandResult ids =
      testing::ReadFontWithFontTools(file, index,
                                     "cmap = f.getBestCmap()\n"
                                     "print(' '.join(str(f.getGlyphID(cmap[c])) for c in [" +
                                         codes + "]))\n");
  std::set<uint32_t> glyphs;
  std::istringstream in(ids.output);
  // Stops at the first word that is not a number, so a failed script gives an empty set, which the
  // caller asserts against. The set also drops repeated glyphs and orders the rest.
  for (uint32_t id; in >> id;) glyphs.insert(id);
  return glyphs;
}

// A face whose "Q" is a composite of a scaled "O" (a 2-by-2 matrix) and a
// "bar", with a third outline "X" that nothing uses.
constexpr const char* kMakeCompositeFace = R"(
import sys
from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen
def box(x0, y0, x1, y1):
    pen = TTGlyphPen(None)
    pen.moveTo((x0, y0)); pen.lineTo((x0, y1)); pen.lineTo((x1, y1)); pen.lineTo((x1, y0))
    pen.closePath()
    return pen.glyph()
fb = FontBuilder(1000, isTTF=True)
fb.setupGlyphOrder(['.notdef', 'O', 'X', 'bar', 'Q'])
fb.setupCharacterMap({0x4F: 'O', 0x58: 'X', 0x51: 'Q'})
glyphs = {'.notdef': box(0, 0, 500, 700), 'O': box(100, 0, 600, 700), 'X': box(50, 0, 650, 700),
          'bar': box(0, 0, 100, 300)}
pen = TTGlyphPen(glyphs)
pen.addComponent('O', (0.5, 0.25, -0.25, 0.75, 10, 20))
pen.addComponent('bar', (1, 0, 0, 1, 300, 0))
glyphs['Q'] = pen.glyph()
fb.setupGlyf(glyphs)
fb.setupHorizontalMetrics({g: (700, 0) for g in glyphs})
fb.setupHorizontalHeader(ascent=800, descent=-200)
fb.setupNameTable({'familyName': 'Pym Composite', 'styleName': 'Regular'})
fb.setupOS2()
fb.setupPost()
fb.save(sys.argv[1])
)";

TEST(WPDFTrueTypeFontParserTest, SubsetsRealFontsAsFontToolsReadsThem) {
  testing::ScratchDir dir;
  const std::filesystem::path composite = dir / "PymComposite.ttf";
  const testing::CommandResult made = testing::RunFontTools(kMakeCompositeFace, {composite});
  ASSERT_EQ(made.exitCode, 0) << made.output;
  struct Case {
    std::string file;
    int index;
    std::u32string_view text;
    // A fragment of the line the judge prints on success: the number of added components, the
    // 'loca' format and the full name. The composite face expects 2, its "O" and "bar".
    const char* expect;  // in the judge's report
  };
  const Case cases[] = {
      {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0, U"A\u00e9~",
       "loca 1 name DejaVu Sans"},
      // Short 'loca' over a 'glyf' of more than 64 KB.
      {"/usr/share/fonts/truetype/dejavu/DejaVuSans-ExtraLight.ttf", 0, U"A\u00e9z",
       "loca 0 name DejaVu Sans ExtraLight"},
      {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", 1, U"Ab\u4e2d\u6587",
       "name WenQuanYi Micro Hei Mono"},
      {composite.string(), 0, U"Q", "components 2 loca"},
  };
  for (const Case& c : cases) {
    // A font that is not installed counts as a failure, but the loop goes on so that the other
    // cases are still checked.
    if (!std::filesystem::exists(c.file)) {
      ADD_FAILURE() << c.file << " is not installed";
      continue;
    }
    const std::set<uint32_t> used = GlyphsOf(c.file, c.index, c.text);
    ASSERT_FALSE(used.empty()) << c.file;
    std::string bytes = testing::ReadFileBytes(c.file);
    Bytes file(bytes.begin(), bytes.end());
    uint32_t directory = 0;
    // A collection lists its directory offsets after a 12-byte header, so index 1 is read at byte
    // 16. A single font has its directory at 0.
    if (c.index > 0) directory = GetU32(file, 12 + 4 * c.index);
    // Works on a copy in memory. The judge opens the file on disk, so it compares against outlines
    // the parser cannot have touched.
    WPDFTrueTypeFontParser parser(file, directory);
    ASSERT_TRUE(parser.Subset(used)) << c.file << " fault " << int(parser.LastFault());
    EXPECT_LT(parser.Program().size(), file.size()) << c.file;
    const std::filesystem::path out = dir / "subset.ttf";
    testing::WriteFileBytes(out, std::string(parser.Program().begin(), parser.Program().end()));
    std::string list;
    for (const uint32_t g : used) list += (list.empty() ? "" : ",") + std::to_string(g);
    const testing::CommandResult judged =
        testing::RunFontTools(kJudgeSubset, {c.file, std::to_string(c.index), out, list});
    // An assertion that fails in the judge ends the script with a nonzero code, so this line
    // carries the checksum, glyph count and outline comparisons.
    EXPECT_EQ(judged.exitCode, 0) << c.file << "\n" << judged.output;
    EXPECT_NE(judged.output.find(c.expect), std::string::npos) << judged.output;
  }
}

}  // namespace
}  // namespace pympdf
