/*
 * Serves block and single-byte reads from a span, both moving one shared position.
 */
#include "prc/io/span_stream.h"

#include "prc/Errors.h"

namespace prc::io {

std::vector<uint8_t> span_stream::ReadBytes(uint64_t count) {
  // Seek may leave the position past the end, where a plain subtraction would wrap to a huge
  // count.
  const uint64_t remaining = position_ < data_.size() ? data_.size() - position_ : 0;
  if (count > remaining) throw invalid_file_error();
  const auto first = data_.begin() + static_cast<std::ptrdiff_t>(position_);
  std::vector<uint8_t> bytes(first, first + static_cast<std::ptrdiff_t>(count));
  position_ += count;
  return bytes;
}

uint8_t span_stream::ReadByte() {
  if (!HasMore()) return 0;
  return data_[position_++];
}

}  // namespace prc::io
