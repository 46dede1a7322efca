/*
 * Presents one byte range of a larger stream as a stream of its own. Open inspects the first
 * bytes, passes plain data through rewound and wraps a checked DOS EPS section. Read relies on the
 * inner stream standing at start_ + position_, which Open sets up and Read and Seek maintain, so
 * nothing else may move the inner stream.
 */
#include "graphics/image/EpsSection.h"

#include <algorithm>
#include <cstring>

namespace pympdf {

namespace {

constexpr uint8_t kDosEpsMagic[4] = {0xC5, 0xD0, 0xD3, 0xC6};
// Magic, then offset and length of the PostScript, the metafile and the
// TIFF preview (little-endian), then a checksum.
constexpr uint32_t kDosEpsHeaderSize = 30;

uint32_t LittleEndian32(const uint8_t* p) {
  return uint32_t{p[3]} << 24 | uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0];
}

}  // namespace

std::unique_ptr<ZuvUtils::Stream> EpsSection::Open(std::unique_ptr<ZuvUtils::Stream> data) {
  if (data == nullptr || !data->SeekToBegin()) return nullptr;
  uint8_t header[12] = {};
  size_t read = 0;
  if (!data->Read(header, sizeof header, read)) return nullptr;
  // Data shorter than 12 bytes is also taken for plain EPS and answered unwrapped.
  if (read < sizeof header || std::memcmp(header, kDosEpsMagic, sizeof kDosEpsMagic) != 0)
    return data->SeekToBegin() ? std::move(data) : nullptr;

  const uint64_t start = LittleEndian32(header + 4);
  const uint64_t length = LittleEndian32(header + 8);
  if (!data->Seek(0, ZuvUtils::SeekOrigin::End)) return nullptr;
  const uint64_t size = data->Position();
  // The order matters: start is compared with size first, so size - start cannot wrap. With 1000
  // bytes and start 30, a length up to 970 passes.
  if (start < kDosEpsHeaderSize || start > size || length > size - start) return nullptr;
  if (!data->Seek(static_cast<int64_t>(start), ZuvUtils::SeekOrigin::Begin)) return nullptr;
  return std::unique_ptr<ZuvUtils::Stream>(new EpsSection(std::move(data), start, length));
}

bool EpsSection::Read(void* data, size_t count, size_t& bytesRead) {
  bytesRead = 0;
  const uint64_t left = length_ - position_;
  // Clamped to the section: at position 90 of 100, a request for 50 reads at most 10. At the end
  // the answer is true with no bytes.
  const size_t wanted = static_cast<size_t>(std::min<uint64_t>(count, left));
  if (wanted == 0) return true;
  if (!data_->Read(data, wanted, bytesRead)) return false;
  position_ += bytesRead;
  return true;
}

bool EpsSection::Seek(int64_t offset, ZuvUtils::SeekOrigin origin) {
  int64_t base = 0;
  if (origin == ZuvUtils::SeekOrigin::Current) base = static_cast<int64_t>(position_);
  if (origin == ZuvUtils::SeekOrigin::End) base = static_cast<int64_t>(length_);
  // Both lie within 32-bit sections, so the sum cannot overflow.
  if (offset < -(int64_t{1} << 40) || offset > (int64_t{1} << 40)) return false;
  const int64_t target = base + offset;
  if (target < 0 || static_cast<uint64_t>(target) > length_) return false;
  // position_ changes after the inner seek succeeds, so a refused seek leaves it as it was.
  if (!data_->Seek(static_cast<int64_t>(start_) + target, ZuvUtils::SeekOrigin::Begin))
    return false;
  position_ = static_cast<uint64_t>(target);
  return true;
}

}  // namespace pympdf
