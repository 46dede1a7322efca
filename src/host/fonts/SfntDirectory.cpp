/*
 * Reads an sfnt table directory in two stages: a collection header, if there is one, leads to the
 * chosen member's offset, and the directory is then read from there. Each stage proves its bytes
 * are present before reading them, because the read helpers check nothing. Lookups afterwards
 * search the copied records.
 */
#include "host/fonts/SfntDirectory.h"

namespace pympdf::host {

namespace {

constexpr uint32_t kCollectionTag = 0x74746366;  // 'ttcf'

bool IsSfntVersion(uint32_t version) {
  return version == 0x00010000 || version == 0x4F54544F /* 'OTTO' */ ||
         version == 0x74727565 /* 'true' */;
}

}  // namespace

std::optional<SfntDirectory> SfntDirectory::Parse(std::span<const uint8_t> file,
                                                  uint32_t faceIndex) {
  // Twelve bytes cover both the fixed part of a collection header and a plain font's header.
  if (file.size() < 12) return std::nullopt;
  SfntDirectory directory;
  uint32_t offset = 0;
  if (ReadU32(file, 0) == kCollectionTag) {
    const uint32_t numFonts = ReadU32(file, 8);
    // The 64-bit product keeps a huge font count from wrapping round to a small length that would
    // pass.
    if (faceIndex >= numFonts || !Fits(file.size(), 12, 4ull * numFonts)) return std::nullopt;
    directory.isCollection_ = true;
    // The offsets follow the 12-byte header, so face 1 has its offset at byte 16.
    offset = ReadU32(file, 12 + 4 * static_cast<size_t>(faceIndex));
  } else if (faceIndex != 0) {
    return std::nullopt;
  }
  if (!Fits(file.size(), offset, 12) || !IsSfntVersion(ReadU32(file, offset))) return std::nullopt;
  const uint16_t numTables = ReadU16(file, offset + 4);
  // Checked before the reserve and the loop, so the table count is bounded by the file's real
  // size.
  if (!Fits(file.size(), offset, 12 + 16ull * numTables)) return std::nullopt;
  directory.offset_ = offset;
  directory.tables_.reserve(numTables);
  for (size_t i = 0; i < numTables; ++i) {
    const size_t at = offset + 12 + 16 * i;
    directory.tables_.push_back(
        {ReadU32(file, at), ReadU32(file, at + 4), ReadU32(file, at + 8), ReadU32(file, at + 12)});
  }
  return directory;
}

// The pointer leads into tables_, so it is valid only as long as this directory is.
const SfntTableRecord* SfntDirectory::Find(uint32_t tag) const {
  for (const SfntTableRecord& record : tables_)
    if (record.tag == tag) return &record;
  return nullptr;
}

}  // namespace pympdf::host
