// The texts an OPI reference takes from a TIFF file: the ASCII tags of the
// directory chain, last entry first, and the image identifier; and hostile
// files, which must give what lies within them and nothing more.

#include "graphics/image/TiffTags.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "graphics/image/WPDFOPIDict.h"
#include "support/TestContext.h"
#include "support/TestFiles.h"

namespace pympdf {
namespace {

// A TIFF file laid out by hand: the header, then whatever the test appends
// where it wants it.
class TiffBytes {
 public:
  // The explicit length 4 keeps the NUL byte of each header; a plain literal would end at it. The
  // four zero bytes hold the place of the first directory's offset at byte 4, so whatever a test
  // appends starts at byte 8.
  explicit TiffBytes(bool bigEndian) : big_(bigEndian) {
    bytes_ = big_ ? std::string("MM\x00\x2A", 4) : std::string("II\x2A\x00", 4);
    U32(0);  // the first directory, set later
  }
  // Offsets count from the header's first byte, so this is where the next append will land. Take
  // it before appending the thing to be pointed at.
  uint32_t Here() const { return static_cast<uint32_t>(bytes_.size()); }
  void U16(uint16_t v) { Put(v, 2); }
  void U32(uint32_t v) { Put(v, 4); }
  // Overwrites four bytes in place and leaves the length alone, so offsets taken earlier stay
  // right. The bytes at to at + 3 must exist already. For i = 0 the shift is 24 in a big-endian
  // file and 0 in a little-endian one.
  void SetU32(uint32_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes_[at + i] = static_cast<char>(v >> (8 * (big_ ? 3 - i : i)));
  }
  void SetFirstDirectory(uint32_t offset) { SetU32(4, offset); }
  // The terminator is appended too, and an entry's count must include it: "Scanner 2.0" has 11
  // characters and is entered with count 12.
  uint32_t Text(const std::string& text) {
    const uint32_t at = Here();
    bytes_ += text;
    bytes_.push_back('\0');
    return at;
  }
  struct Entry {
    uint16_t tag, type;
    uint32_t count, value;
  };
  // A directory here; answers the offset of its next-directory field.
  uint32_t Directory(const std::vector<Entry>& entries, uint32_t next = 0) {
    U16(static_cast<uint16_t>(entries.size()));
    for (const Entry& e : entries) {
      U16(e.tag);
      U16(e.type);
      U32(e.count);
      U32(e.value);
    }
    const uint32_t link = Here();
    U32(next);
    return link;
  }
  TiffTags Read() const {
    return TiffTags::Read(std::span(reinterpret_cast<const uint8_t*>(bytes_.data()), bytes_.size()));
  }
  std::string& bytes() { return bytes_; }

 private:
  void Put(uint32_t v, int size) {
    for (int i = 0; i < size; ++i)
      bytes_.push_back(static_cast<char>(v >> (8 * (big_ ? size - 1 - i : i))));
  }
  bool big_;
  std::string bytes_;
};

// TIFF's field type for text, counted in bytes with the terminating NUL.
constexpr uint16_t kAscii = 2;

TEST(TiffTags, BigEndianTagsLastFirstAndTheIdentifierOfALaterDirectory) {
  TiffBytes tiff(true);
  const uint32_t software = tiff.Text("Scanner 2.0");
  const uint32_t date = tiff.Text("2026:12:26 10:00:00");
  const uint32_t id = tiff.Text("IMG-0042");
  tiff.SetFirstDirectory(tiff.Here());
  // A 16-bit value sits in the first two bytes of the value field. In big-endian order these are
  // the high half, so 1 is written as 1 << 16, giving 00 01 00 00. Being no text, tag 256 is
  // missing from the expected numbers.
  const uint32_t link = tiff.Directory({{256, 3, 1, 1u << 16},
                                        {305, kAscii, 12, software},
                                        {306, kAscii, 20, date}});
  // The second directory starts at the present end, so the link is set before the directory is
  // appended.
  tiff.SetU32(link, tiff.Here());
  tiff.Directory({{32781, kAscii, 9, id}});
  const TiffTags tags = tiff.Read();
  // The reversal is within a directory: 306 before 305, then the second directory's 32781. The
  // identifier's tag is listed like the others and fills imageId as well.
  EXPECT_EQ(tags.numbers, (std::vector<uint32_t>{306, 305, 32781}));
  EXPECT_EQ(tags.texts,
            (std::vector<std::u16string>{u"2026:12:26 10:00:00", u"Scanner 2.0", u"IMG-0042"}));
  EXPECT_EQ(tags.imageId, u"IMG-0042") << "found in the second directory";
}

TEST(TiffTags, ShortValuesInsideTheEntryAndTextsFromTheHostCodePage) {
  TiffBytes tiff(false);
  // Eight characters and the terminator make the count of 9. As Windows-1252, byte 80 is the euro
  // sign U+20AC, while E9 keeps its value as U+00E9.
  const uint32_t euro = tiff.Text("\x80 5 caf\xE9");  // Windows-1252
  tiff.SetFirstDirectory(tiff.Here());
  // "abc" and its terminator fit in the value field itself.
  tiff.Directory({{270, kAscii, 4, 'a' | 'b' << 8 | 'c' << 16}, {315, kAscii, 9, euro}});
  const TiffTags tags = tiff.Read();
  EXPECT_EQ(tags.numbers, (std::vector<uint32_t>{315, 270}));
  EXPECT_EQ(tags.texts, (std::vector<std::u16string>{u"\u20AC 5 caf\u00E9", u"abc"}));
  EXPECT_TRUE(tags.imageId.empty());
}

TEST(TiffTags, HostileFilesGiveWhatLiesWithinThem) {
  struct Case {
    const char* name;
    std::string (*make)();
    std::vector<uint32_t> numbers;
  };
  const Case cases[] = {
      {"a directory linked to itself is read once",
       [] {
         TiffBytes t(false);
         const uint32_t text = t.Text("loop");
         t.SetFirstDirectory(t.Here());
         // Setting the first directory changed no length, so this is the same offset the header
         // now holds, and passing it as next closes the loop.
         const uint32_t dir = t.Here();
         t.Directory({{305, kAscii, 5, text}}, dir);
         return t.bytes();
       },
       {305}},
      {"two directories linked to each other",
       [] {
         TiffBytes t(false);
         const uint32_t text = t.Text("ab");
         t.SetFirstDirectory(t.Here());
         const uint32_t first = t.Here();
         const uint32_t link = t.Directory({{305, kAscii, 3, text}});
         t.SetU32(link, t.Here());
         // The second directory leads back to the first. Each is read once, in chain order, hence
         // 305 before 306.
         t.Directory({{306, kAscii, 3, text}}, first);
         return t.bytes();
       },
       {305, 306}},
      {"count 0xFFFFFFFF, a count whose 32-bit size wraps, type 13",
       [] {
         TiffBytes t(false);
         const uint32_t text = t.Text("kept");
         t.SetFirstDirectory(t.Here());
         // Three entries that must give nothing stand beside a good one. That 315 still comes out
         // shows that a refused entry does not discard its directory.
         t.Directory({{305, kAscii, 0xFFFFFFFF, text},
                      {32781, 4, 0x40000001, 0},  // 4 bytes in 32 bits, 16 GiB in 64
                      {306, 13, 1, 0},
                      {315, kAscii, 5, text}});
         return t.bytes();
       },
       {315}},
      {"a value running past the end of the file",
       [] {
         TiffBytes t(false);
         const uint32_t text = t.Text("short");
         t.SetFirstDirectory(t.Here());
         // Both entries point at offset 8 of a 44-byte file. 8 + 500 runs past the end, 8 + 6 does
         // not, so the offset alone cannot decide.
         t.Directory({{305, kAscii, 500, text}, {306, kAscii, 6, text}});
         return t.bytes();
       },
       {306}},
      {"a directory cut off by the end of the file",
       [] {
         TiffBytes t(false);
         const uint32_t text = t.Text("cut");
         t.SetFirstDirectory(t.Here());
         t.Directory({{305, kAscii, 4, text}, {306, kAscii, 4, text}});
         // The directory still announces two entries. The first ends at byte 26 of the 32 that are
         // left and must be read; the second is incomplete and must not be.
         t.bytes().resize(t.bytes().size() - 4 - 6);  // the link and half the last entry
         return t.bytes();
       },
       {305}},
      {"a first directory past the end", [] {
         TiffBytes t(false);
         // Adding the 18 bytes of a one-entry directory to this offset wraps to 2 in 32 bits,
         // which would look like a place inside the file.
         t.SetFirstDirectory(0xFFFFFFF0);
         return t.bytes();
       },
       {}},
      {"a count of entries past the end",
       [] {
         TiffBytes t(false);
         t.SetFirstDirectory(t.Here());
         t.U16(0xFFFF);
         return t.bytes();
       },
       {}},
      {"not TIFF", [] { return std::string("GIF89a\x01\x00\x01\x00", 10); }, {}},
      {"too short for a header", [] { return std::string("II*"); }, {}},
  };
  for (const Case& c : cases) {
    // The span only views the string, so the string needs a name that outlives the call.
    const std::string bytes = c.make();
    const TiffTags tags =
        TiffTags::Read(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    EXPECT_EQ(tags.numbers, c.numbers) << c.name;
    // Numbers and texts are parallel lists: the same index is the same tag.
    EXPECT_EQ(tags.texts.size(), tags.numbers.size()) << c.name;
    EXPECT_TRUE(tags.imageId.empty()) << c.name;
  }
}

TEST(TiffTags, WhatIsCollectedIsBounded) {
  // Thousands of entries that all point at one long text.
  TiffBytes tiff(false);
  const uint32_t text = tiff.Text(std::string(200000, 't'));
  tiff.SetFirstDirectory(tiff.Here());
  // Unbounded, a file of about 260 KB would give 5000 * 200000, a billion characters.
  std::vector<TiffBytes::Entry> entries(5000, {305, kAscii, 200001, text});
  tiff.Directory(entries);
  const TiffTags tags = tiff.Read();
  size_t total = 0;
  for (const auto& t : tags.texts) total += t.size();
  EXPECT_LE(total, TiffTags::kMaxTextBytes);
  EXPECT_LE(tags.numbers.size(), TiffTags::kMaxTags);
  // Without this, a reader that collected nothing at all would pass.
  EXPECT_FALSE(tags.numbers.empty());
}

TEST(WPDFOPIDict, ReadsTheTagsOfATiffsetFile) {
  testing::ScratchDir dir;
  // A one-pixel gray image, its tags then set by libtiff's own tool.
  TiffBytes base(false);
  // Appended first so that it lies at offset 8, the strip offset which tag 273 gives below.
  base.U32(0x80);  // the pixel
  base.SetFirstDirectory(base.Here());
  base.Directory({{256, 3, 1, 1}, {257, 3, 1, 1}, {258, 3, 1, 8}, {259, 3, 1, 1},
                  {262, 3, 1, 1}, {273, 4, 1, 8}, {277, 3, 1, 1}, {278, 3, 1, 1},
                  {279, 4, 1, 1}});
  const auto path = dir / "proxy.tif";
  testing::WriteFileBytes(path, base.bytes());
  for (const char* set : {"-s 270 'A description'", "-s 315 'Ann Artist'"}) {
    const auto r = testing::RunCommand(std::string("tiffset ") + set + " " + testing::Quote(path));
    // Stops here if the tool fails, as the tags expected below would then be missing for another
    // reason.
    ASSERT_EQ(r.exitCode, 0) << r.output;
  }
  testing::TestContext document;
  WPDFOPIDict opi(&document, 1, 0);
  opi.path = testing::WidePath(path);
  EXPECT_TRUE(opi.ReadTIFFTags());
  EXPECT_EQ(opi.tagNumbers, (std::vector<uint32_t>{315, 270}));
  EXPECT_EQ(opi.tagTexts, (std::vector<std::u16string>{u"Ann Artist", u"A description"}));

  // A file that is not there is no failure: the call succeeds and leaves the tags empty.
  WPDFOPIDict missing(&document, 2, 0);
  missing.path = dir.Wide("none.tif");
  EXPECT_TRUE(missing.ReadTIFFTags());
  EXPECT_TRUE(missing.tagNumbers.empty());
}

}  // namespace
}  // namespace pympdf
