#include "graphics/image/TiffTags.h"

#include <cstring>
#include <string_view>
#include <unordered_set>

#include "host/text/CodePage.h"

namespace pympdf {

namespace {

constexpr uint16_t kAscii = 2;

// Bytes per value of each TIFF 6.0 type; 0 for a type TIFF does not define.
uint32_t TypeSize(uint16_t type) {
  switch (type) {
    case 1: case 2: case 6: case 7: return 1;
    case 3: case 8: return 2;
    case 4: case 9: case 11: return 4;
    case 5: case 10: case 12: return 8;
    default: return 0;
  }
}

class TiffReader {
 public:
  explicit TiffReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  // False for a file that is not TIFF.
  bool ReadHeader() {
    if (bytes_.size() < 8) return false;
    if (bytes_[0] == 0x49 && bytes_[1] == 0x49 && bytes_[2] == 0x2A && bytes_[3] == 0x00)
      bigEndian_ = false;
    else if (bytes_[0] == 0x4D && bytes_[1] == 0x4D && bytes_[2] == 0x00 && bytes_[3] == 0x2A)
      bigEndian_ = true;
    else
      return false;
    firstDirectory_ = U32(4);
    return true;
  }

  struct Entry {
    uint16_t tag;
    uint16_t type;
    std::span<const uint8_t> value;  // count × type size bytes
  };

  // Calls visit(entry) for each entry of each directory of the chain, last
  // entry first; visit answers false to end the walk.
  template <typename Visit>
  void Walk(Visit&& visit) const {
    std::unordered_set<uint64_t> seen;
    uint64_t offset = firstDirectory_;
    for (uint32_t step = 0; step < TiffTags::kMaxDirectories; ++step) {
      if (offset == 0 || offset + 2 > bytes_.size() || !seen.insert(offset).second) return;
      const uint16_t count = U16(offset);
      if (count == 0) return;
      const uint64_t first = offset + 2;
      const uint64_t end = first + 12ull * count;  // the next directory's offset lies here
      for (uint32_t i = count; i-- > 0;) {
        const uint64_t at = first + 12ull * i;
        if (at + 12 > bytes_.size()) continue;  // an entry cut off by the end of the file
        Entry entry{};
        if (!ReadEntry(at, entry)) continue;
        if (!visit(entry)) return;
      }
      if (end + 4 > bytes_.size()) return;
      offset = U32(end);
    }
  }

 private:
  bool ReadEntry(uint64_t at, Entry& entry) const {
    entry.tag = U16(at);
    entry.type = U16(at + 2);
    const uint32_t size = TypeSize(entry.type);
    if (size == 0) return false;
    const uint64_t length = uint64_t{U32(at + 4)} * size;
    if (length <= 4) {
      // Short values are stored in the entry itself.
      entry.value = bytes_.subspan(at + 8, length);
      return true;
    }
    const uint64_t valueOffset = U32(at + 8);
    if (valueOffset > bytes_.size() || length > bytes_.size() - valueOffset) return false;
    entry.value = bytes_.subspan(valueOffset, length);
    return true;
  }

  uint16_t U16(uint64_t at) const {
    const uint8_t* p = bytes_.data() + at;
    return bigEndian_ ? static_cast<uint16_t>(p[0] << 8 | p[1])
                      : static_cast<uint16_t>(p[1] << 8 | p[0]);
  }
  uint32_t U32(uint64_t at) const {
    const uint8_t* p = bytes_.data() + at;
    return bigEndian_ ? uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3]
                      : uint32_t{p[3]} << 24 | uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0];
  }

  std::span<const uint8_t> bytes_;
  bool bigEndian_ = false;
  uint32_t firstDirectory_ = 0;
};

// The value's text up to its first zero byte, from the host's code page.
std::u16string Text(std::span<const uint8_t> value, size_t limit) {
  const auto* begin = reinterpret_cast<const char*>(value.data());
  const void* zero = value.empty() ? nullptr : std::memchr(begin, 0, value.size());
  size_t length = zero != nullptr ? static_cast<size_t>(static_cast<const char*>(zero) - begin)
                                  : value.size();
  if (length > limit) length = limit;
  std::u16string text;
  ZuvUtf::MultiByteToWideCharWrapped(ZuvUtf::kAnsiCodePage, std::string_view(begin, length), text);
  return text;
}

}  // namespace

TiffTags TiffTags::Read(std::span<const uint8_t> bytes) {
  TiffTags tags;
  TiffReader reader(bytes);
  if (!reader.ReadHeader()) return tags;
  reader.Walk([&](const TiffReader::Entry& entry) {
    if (entry.tag != kImageIdTag) return true;
    tags.imageId = Text(entry.value, kMaxTextBytes);
    return false;
  });
  size_t budget = kMaxTextBytes;
  reader.Walk([&](const TiffReader::Entry& entry) {
    if (entry.type != kAscii) return true;
    if (tags.numbers.size() == kMaxTags || budget == 0) return false;
    std::u16string text = Text(entry.value, budget);
    budget -= text.size();
    tags.numbers.push_back(entry.tag);
    tags.texts.push_back(std::move(text));
    return true;
  });
  return tags;
}

}  // namespace pympdf
