#pragma once
// The table directory of one face of an sfnt file (a TrueType or OpenType
// font, or a member of a TrueType collection), read from the file's bytes.
// The bytes come from whatever font is installed, so every count, offset and
// length is checked against the bytes: a directory that does not lie wholly
// within them is refused, and a table that does not is reported as absent.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace pympdf::host {

struct SfntTableRecord {
  uint32_t tag = 0;
  uint32_t checksum = 0;
  uint32_t offset = 0;  // from the start of the file, in a collection too
  uint32_t length = 0;
};

class SfntDirectory {
 public:
  // The directory of the face with the collection index (0 for a font that
  // is not a collection); none when the bytes hold no sound directory there.
  static std::optional<SfntDirectory> Parse(std::span<const uint8_t> file, uint32_t faceIndex);

  bool IsCollection() const { return isCollection_; }
  // Where the directory (its 12-byte header and 16-byte records) lies.
  uint32_t Offset() const { return offset_; }
  uint32_t Size() const { return 12 + 16 * static_cast<uint32_t>(tables_.size()); }
  const std::vector<SfntTableRecord>& Tables() const { return tables_; }

  // The first record with the tag, as a lookup by tag finds it.
  const SfntTableRecord* Find(uint32_t tag) const;
  // The table's bytes within file (the bytes the directory was read from);
  // empty when the directory lacks the table or it runs past the bytes.
  template <typename Byte>
  std::span<Byte> TableBytes(std::span<Byte> file, uint32_t tag) const {
    const SfntTableRecord* record = Find(tag);
    if (record == nullptr || !Fits(file.size(), record->offset, record->length)) return {};
    return file.subspan(record->offset, record->length);
  }

  static bool Fits(size_t size, uint64_t offset, uint64_t length) {
    return offset <= size && length <= size - offset;
  }

 private:
  bool isCollection_ = false;
  uint32_t offset_ = 0;
  std::vector<SfntTableRecord> tables_;
};

// Big-endian reads within bytes; the caller has checked the bounds.
inline uint16_t ReadU16(std::span<const uint8_t> bytes, size_t at) {
  return static_cast<uint16_t>((bytes[at] << 8) | bytes[at + 1]);
}
inline uint32_t ReadU32(std::span<const uint8_t> bytes, size_t at) {
  return (static_cast<uint32_t>(bytes[at]) << 24) | (static_cast<uint32_t>(bytes[at + 1]) << 16) |
         (static_cast<uint32_t>(bytes[at + 2]) << 8) | bytes[at + 3];
}

}  // namespace pympdf::host
