/*
 * Validates a TrueType program and, for a subset, squeezes out the outlines of unused glyphs
 * without renumbering any glyph. Both entry points first settle on one plain sfnt, decode its
 * layout into offsets and follow the composite glyphs. Outlines move and checksums are rewritten
 * only after those checks pass, so a refusal leaves the given buffer as it was. The decoded layout
 * describes the program before the rewriting, which is why the checksum step reads the directory
 * again.
 */
#include "fonts/WPDFTrueTypeFontParser.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <optional>

#include "host/fonts/SfntDirectory.h"

namespace pympdf {

namespace {

using host::ReadU16;
using host::ReadU32;
using host::SfntDirectory;
using host::SfntTableRecord;

// Packs the characters big-endian, so that a tag compares directly with a word from ReadU32.
constexpr uint32_t MakeTag(const char (&name)[5]) {
  return (static_cast<uint32_t>(static_cast<uint8_t>(name[0])) << 24) |
         (static_cast<uint32_t>(static_cast<uint8_t>(name[1])) << 16) |
         (static_cast<uint32_t>(static_cast<uint8_t>(name[2])) << 8) |
         static_cast<uint8_t>(name[3]);
}

constexpr uint32_t kCollectionTag = MakeTag("ttcf");
// What head.checkSumAdjustment makes the whole file's checksum add up to.
constexpr uint32_t kChecksumMagic = 0xB1B0AFBA;
// Four 32-bit fields: tag, checksum, offset and length, at 0, 4, 8 and 12.
constexpr size_t kRecordSize = 16;
constexpr size_t kDirectoryHeader = 12;

void WriteU16(std::span<uint8_t> bytes, size_t at, uint16_t value) {
  bytes[at] = static_cast<uint8_t>(value >> 8);
  bytes[at + 1] = static_cast<uint8_t>(value);
}

void WriteU32(std::span<uint8_t> bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

// The sum of the big-endian words, the last one padded with zeros.
uint32_t Checksum(std::span<const uint8_t> bytes) {
  uint32_t sum = 0;
  size_t at = 0;
  for (; at + 4 <= bytes.size(); at += 4) sum += ReadU32(bytes, at);
  // One to three leftover bytes fill a word from the top: a tail of 01 02 adds 0x01020000.
  for (int shift = 24; at < bytes.size(); ++at, shift -= 8)
    sum += static_cast<uint32_t>(bytes[at]) << shift;
  return sum;
}

constexpr size_t Align4(size_t value) { return (value + 3) & ~size_t{3}; }

// Ranges are half-open, so tables that merely touch do not overlap: 100 bytes at 0 and a table at
// 100 pass. The 64-bit parameters keep offset plus length from wrapping.
bool Overlap(uint64_t offset, uint64_t length, uint64_t otherOffset, uint64_t otherLength) {
  // A table of no bytes still must not point inside the other.
  if (length == 0) return otherOffset < offset && offset < otherOffset + otherLength;
  return offset < otherOffset + otherLength && otherOffset < offset + length;
}

}  // namespace

WPDFTrueTypeFontParser::WPDFTrueTypeFontParser(std::span<uint8_t> file, uint32_t faceDirectory)
    : file_(file), faceDirectory_(faceDirectory) {}

bool WPDFTrueTypeFontParser::Fail(Fault fault) {
  fault_ = fault;
  return false;
}

bool WPDFTrueTypeFontParser::SelectProgram() {
  // A program chosen by an earlier call is kept, along with whatever was already removed from it.
  if (!program_.empty()) return true;
  if (file_.size() < kDirectoryHeader) return Fail(Fault::kNotTrueType);
  if (ReadU32(file_, 0) != kCollectionTag) {
    if (faceDirectory_ != 0) return Fail(Fault::kNoMember);
    program_ = file_;
    return true;
  }

  // The count comes from the file, so the product is taken in 64 bits and checked before the scan
  // reads the entries. A count of 0 ends in kNoMember.
  const uint32_t numFonts = ReadU32(file_, 8);
  if (!SfntDirectory::Fits(file_.size(), 12, 4ull * numFonts))
    return Fail(Fault::kTableOutsideFile);
  uint32_t index = 0;
  while (index < numFonts && ReadU32(file_, 12 + 4 * size_t{index}) != faceDirectory_) ++index;
  if (index == numFonts) return Fail(Fault::kNoMember);
  const std::optional<SfntDirectory> directory = SfntDirectory::Parse(file_, index);
  if (!directory) return Fail(Fault::kTableOutsideFile);

  // The member's tables in the order they lie in the file, each range
  // copied once; a member's own tables never hold more bytes than the file.
  const std::vector<SfntTableRecord>& records = directory->Tables();
  std::vector<size_t> order(records.size());
  std::iota(order.begin(), order.end(), size_t{0});
  // Sorting by offset and then length puts identical ranges side by side, so comparing with the
  // previous entry is enough to find a repeat.
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return std::pair(records[a].offset, records[a].length) <
           std::pair(records[b].offset, records[b].length);
  });
  uint64_t tableBytes = 0;
  for (size_t i = 0; i < order.size(); ++i) {
    const SfntTableRecord& record = records[order[i]];
    if (!SfntDirectory::Fits(file_.size(), record.offset, record.length))
      return Fail(Fault::kTableOutsideFile);
    const bool repeated = i > 0 && records[order[i - 1]].offset == record.offset &&
                          records[order[i - 1]].length == record.length;
    if (!repeated) tableBytes += record.length;
  }
  // Ranges that overlap only partly count in full each time. The limit also bounds the copy
  // allocated below.
  if (tableBytes > file_.size()) return Fail(Fault::kOverlappingTables);

  const size_t headerSize = kDirectoryHeader + kRecordSize * records.size();
  // Each table may need up to three bytes of padding, hence 3 per record; the final resize cuts
  // off the surplus. The zero fill supplies the padding bytes.
  member_.assign(Align4(headerSize) + tableBytes + 3 * records.size(), 0);
  std::memcpy(member_.data(), file_.data() + directory->Offset(), kDirectoryHeader);
  size_t end = Align4(headerSize);
  uint32_t lastOffset = 0;
  for (size_t i = 0; i < order.size(); ++i) {
    const SfntTableRecord& record = records[order[i]];
    const bool repeated = i > 0 && records[order[i - 1]].offset == record.offset &&
                          records[order[i - 1]].length == record.length;
    if (!repeated) {
      lastOffset = static_cast<uint32_t>(end);
      if (record.length > 0)
        std::memcpy(member_.data() + end, file_.data() + record.offset, record.length);
      end = Align4(end + record.length);
    }
    // The data lies in file order, but each record keeps its old place in the directory, so the
    // directory's own order survives. A repeated range gets the offset of the copy already made.
    const size_t at = kDirectoryHeader + kRecordSize * order[i];
    WriteU32(member_, at, record.tag);
    WriteU32(member_, at + 4, record.checksum);
    WriteU32(member_, at + 8, lastOffset);
    WriteU32(member_, at + 12, record.length);
  }
  member_.resize(end);
  memberIndex_ = index;
  rebuilt_ = true;
  // The view points into member_, which must not be reallocated from here on.
  program_ = member_;
  return true;
}

bool WPDFTrueTypeFontParser::ReadLayout(Layout& layout) {
  const std::optional<SfntDirectory> directory = SfntDirectory::Parse(program_, 0);
  if (!directory) return Fail(Fault::kNotTrueType);
  const std::vector<SfntTableRecord>& records = directory->Tables();
  bool found[5] = {};
  Table* tables[5] = {&layout.head, &layout.maxp, &layout.loca, &layout.glyf, &layout.cmap};
  constexpr uint32_t kTags[5] = {MakeTag("head"), MakeTag("maxp"), MakeTag("loca"), MakeTag("glyf"),
                                 MakeTag("cmap")};
  for (size_t i = 0; i < records.size(); ++i) {
    if (!SfntDirectory::Fits(program_.size(), records[i].offset, records[i].length))
      return Fail(Fault::kTableOutsideFile);
    for (size_t t = 0; t < 5; ++t) {
      // The first record with a tag wins; later duplicates are passed over.
      if (found[t] || records[i].tag != kTags[t]) continue;
      *tables[t] = {records[i].offset, records[i].length, i};
      found[t] = true;
    }
  }
  if (!std::all_of(std::begin(found), std::end(found), [](bool f) { return f; }) ||
      layout.head.length < 54 || layout.maxp.length < 6)
    return Fail(Fault::kMissingTable);
  if (!HasUnicodeCmap(layout.cmap)) return Fail(Fault::kNoUnicodeCmap);

  const uint16_t format = ReadU16(program_, layout.head.offset + 50);
  if (format > 1) return Fail(Fault::kBadLoca);
  layout.longLoca = format == 1;
  layout.numGlyphs = ReadU16(program_, layout.maxp.offset + 4);
  const size_t entry = layout.longLoca ? 4 : 2;
  // There is one entry more than there are glyphs, because a glyph ends where the next one starts:
  // 3 glyphs need 4 entries, which is 8 bytes in the short form and 16 in the long.
  if (layout.loca.length < entry * (layout.numGlyphs + 1ull)) return Fail(Fault::kBadLoca);
  layout.offsets.resize(layout.numGlyphs + 1);
  for (size_t g = 0; g <= layout.numGlyphs; ++g) {
    const size_t at = layout.loca.offset + entry * g;
    // Short entries hold half the offset: a stored 75 means byte 150.
    const uint32_t offset = layout.longLoca ? ReadU32(program_, at) : 2u * ReadU16(program_, at);
    // Once this holds for all entries, the difference of two neighbours is a valid outline length,
    // and later code subtracts without checking again.
    if ((g > 0 && offset < layout.offsets[g - 1]) || offset > layout.glyf.length)
      return Fail(Fault::kBadLoca);
    layout.offsets[g] = offset;
  }
  return true;
}

bool WPDFTrueTypeFontParser::HasUnicodeCmap(const Table& cmap) const {
  if (cmap.length < 4) return false;
  const std::span<const uint8_t> bytes = program_.subspan(cmap.offset, cmap.length);
  const uint16_t count = ReadU16(bytes, 2);
  // Stops at the last whole record when the count promises more than the table holds.
  for (size_t i = 0; i < count && 4 + 8 * (i + 1) <= bytes.size(); ++i) {
    const size_t at = 4 + 8 * i;
    const uint16_t platform = ReadU16(bytes, at);
    const uint16_t encoding = ReadU16(bytes, at + 2);
    const uint32_t subtable = ReadU32(bytes, at + 4);
    const bool unicode = platform == 0 || (platform == 3 && encoding <= 1);
    // Its format word and length must at least be there for a reader.
    if (unicode && SfntDirectory::Fits(bytes.size(), subtable, 4)) return true;
  }
  return false;
}

bool WPDFTrueTypeFontParser::CollectKept(const Layout& layout, const std::set<uint32_t>& glyphs,
                                         std::vector<uint8_t>& keep) {
  keep.assign(layout.numGlyphs, 0);
  if (layout.numGlyphs == 0) return true;
  // 0 unseen, 1 on the current component chain, 2 done.
  std::vector<uint8_t> state(layout.numGlyphs, 0);
  if (!AddComponents(layout, 0, 0, state, keep)) return false;
  for (const uint32_t glyph : glyphs) {
    // The set is in ascending order, so the first id past the font's glyphs ends the walk.
    if (glyph >= layout.numGlyphs) break;
    if (!AddComponents(layout, glyph, 0, state, keep)) return false;
  }
  return true;
}

// Marks a glyph and, depth first, everything it is composed of. Meeting a glyph still in state 1
// means that it contains itself; a finished one returns at once, so a component shared by many
// glyphs is walked only once. The depth limit bounds the recursion.
bool WPDFTrueTypeFontParser::AddComponents(const Layout& layout, uint32_t glyph, int depth,
                                           std::vector<uint8_t>& state,
                                           std::vector<uint8_t>& keep) {
  if (state[glyph] == 2) return true;
  if (state[glyph] == 1 || depth > kMaxComponentDepth) return Fail(Fault::kComponentCycle);
  state[glyph] = 1;
  keep[glyph] = 1;
  const uint32_t start = layout.offsets[glyph];
  const size_t length = layout.offsets[glyph + 1] - start;
  if (length > 0) {
    // The header is a contour count and four bounding-box values, 10 bytes in all. A length of 0
    // is no fault but an empty glyph, such as a space.
    if (length < 10) return Fail(Fault::kBadOutline);
    const std::span<const uint8_t> outline = program_.subspan(layout.glyf.offset + start, length);
    // A negative contour count marks a composite glyph.
    if (static_cast<int16_t>(ReadU16(outline, 0)) < 0) {
      uint16_t flags = 0;
      size_t at = 10;
      do {
        if (at + 4 > length) return Fail(Fault::kBadComponent);
        flags = ReadU16(outline, at);
        const uint16_t component = ReadU16(outline, at + 2);
        // After flags and glyph id come two arguments of one or two bytes each, then possibly one
        // scale, two scales or a 2x2 matrix. Flags 0x0021 give 4 + 4 = 8 bytes with another record
        // to follow; 0x0080 alone gives 4 + 2 + 8 = 14 and ends the list.
        at += 4 + ((flags & 0x0001) ? 4 : 2);
        if (flags & 0x0008) at += 2;
        else if (flags & 0x0040) at += 4;
        else if (flags & 0x0080) at += 8;
        if (at > length || component >= layout.numGlyphs) return Fail(Fault::kBadComponent);
        if (!AddComponents(layout, component, depth + 1, state, keep)) return false;
      } while (flags & 0x0020);
    }
  }
  state[glyph] = 2;
  return true;
}

bool WPDFTrueTypeFontParser::WrittenTablesStandAlone(const Layout& layout) const {
  const std::optional<SfntDirectory> directory = SfntDirectory::Parse(program_, 0);
  // ReadLayout has already parsed these same bytes successfully, so the directory is present.
  const std::vector<SfntTableRecord>& records = directory->Tables();
  // The directory, 'head', 'loca' and 'glyf' are rewritten; a byte they
  // shared with another table would change that table too.
  const Table directoryRange{0, directory->Size(), records.size()};
  // A table is not compared with itself. The directory range carries an index that no record has,
  // so it is compared with every table.
  for (const Table* written : {&directoryRange, &layout.head, &layout.loca, &layout.glyf}) {
    for (size_t i = 0; i < records.size(); ++i) {
      if (i != written->record &&
          Overlap(records[i].offset, records[i].length, written->offset, written->length))
        return false;
    }
  }
  return true;
}

// Slides the kept outlines down in ascending order, with removed counting the bytes dropped so
// far. Say glyph 0 takes bytes 0 to 100, glyph 1 (dropped) 100 to 150 and glyph 2 (kept) 150 to
// 190: entries 1 and 2 both become 100, 40 bytes move down by 50 and the end entry becomes 140.
// Glyph 1 is then empty but still has its id.
uint32_t WPDFTrueTypeFontParser::RemoveOutlines(const Layout& layout,
                                                const std::vector<uint8_t>& keep) {
  const uint32_t count = layout.numGlyphs;
  if (count < 2) return 0;
  const std::span<uint8_t> glyf = program_.subspan(layout.glyf.offset, layout.glyf.length);
  // Halving loses nothing: short entries were doubled when read, so sums and differences of them
  // stay even.
  const auto writeLoca = [&](uint32_t glyph, uint32_t offset) {
    if (layout.longLoca) WriteU32(program_, layout.loca.offset + 4 * size_t{glyph}, offset);
    else
      WriteU16(program_, layout.loca.offset + 2 * size_t{glyph}, static_cast<uint16_t>(offset / 2));
  };
  uint32_t removed = 0;
  uint32_t next = layout.offsets[1];
  for (uint32_t glyph = 1; glyph < count; ++glyph) {
    const uint32_t old = layout.offsets[glyph];
    const uint32_t length = layout.offsets[glyph + 1] - old;
    if (!keep[glyph]) {
      removed += length;
      writeLoca(glyph, next);
      continue;
    }
    next = layout.offsets[glyph + 1] - removed;
    if (removed > 0) {
      writeLoca(glyph, old - removed);
      std::memmove(glyf.data() + old - removed, glyf.data() + old, length);
    }
  }
  // Must come before the move below: a 'loca' that lies after 'glyf' travels with its new entries,
  // and layout.loca.offset then no longer points at it.
  writeLoca(count, next);
  if (removed == 0) return 0;

  // What follows the outlines moves by whole words, so every later table
  // keeps its alignment; the few bytes between stay as zero padding.
  const size_t oldEnd = layout.glyf.offset + size_t{layout.offsets[count]};
  // In the example above, 50 bytes removed give a shift of 48, and 2 zero bytes fill the gap.
  const uint32_t shift = removed & ~3u;
  std::memmove(program_.data() + oldEnd - shift, program_.data() + oldEnd,
               program_.size() - oldEnd);
  std::memset(program_.data() + oldEnd - removed, 0, removed - shift);

  const size_t glyfRecord = kDirectoryHeader + kRecordSize * layout.glyf.record;
  // The length falls by the exact number of bytes removed, while the later tables' offsets fall by
  // the rounded shift.
  WriteU32(program_, glyfRecord + 12, layout.glyf.length - removed);
  const uint16_t numTables = ReadU16(program_, 4);
  for (size_t i = 0; i < numTables; ++i) {
    const size_t at = kDirectoryHeader + kRecordSize * i + 8;
    const uint32_t offset = ReadU32(program_, at);
    if (offset > layout.glyf.offset) WriteU32(program_, at, offset - shift);
  }
  // Only the view gets shorter; the buffer keeps its size, with stale bytes past the new end.
  program_ = program_.first(program_.size() - shift);
  return removed;
}

// The order matters. The adjustment is zeroed before 'head' is summed, the table sums then go into
// the directory, and the sum over the whole program, directory included, comes last. The
// subtraction relies on unsigned wraparound.
void WPDFTrueTypeFontParser::UpdateChecksums() {
  const std::optional<SfntDirectory> directory = SfntDirectory::Parse(program_, 0);
  const SfntTableRecord* head = directory->Find(MakeTag("head"));
  WriteU32(program_, head->offset + 8, 0);
  const std::vector<SfntTableRecord>& records = directory->Tables();
  for (size_t i = 0; i < records.size(); ++i) {
    WriteU32(program_, kDirectoryHeader + kRecordSize * i + 4,
             Checksum(program_.subspan(records[i].offset, records[i].length)));
  }
  WriteU32(program_, head->offset + 8, kChecksumMagic - Checksum(program_));
}

bool WPDFTrueTypeFontParser::Subset(const std::set<uint32_t>& glyphs) {
  Layout layout;
  std::vector<uint8_t> keep;
  if (!SelectProgram() || !ReadLayout(layout) || !CollectKept(layout, glyphs, keep)) return false;
  if (!WrittenTablesStandAlone(layout)) return Fail(Fault::kOverlappingTables);
  // A plain font that loses nothing keeps its old checksums. A rebuilt member has a new directory,
  // so it needs fresh ones even when no outline was removed.
  if (RemoveOutlines(layout, keep) > 0 || rebuilt_) UpdateChecksums();
  fault_ = Fault::kNone;
  return true;
}

bool WPDFTrueTypeFontParser::CheckProgram(const std::set<uint32_t>& glyphs) {
  Layout layout;
  std::vector<uint8_t> keep;
  if (!SelectProgram() || !ReadLayout(layout) || !CollectKept(layout, glyphs, keep)) return false;
  // A plain font is not altered here, so bytes shared between its tables do no harm; a rebuilt
  // member gets new checksums written into its directory and 'head'.
  if (rebuilt_) {
    if (!WrittenTablesStandAlone(layout)) return Fail(Fault::kOverlappingTables);
    UpdateChecksums();
  }
  // Clears a fault that an earlier refused call may have left.
  fault_ = Fault::kNone;
  return true;
}

}  // namespace pympdf
