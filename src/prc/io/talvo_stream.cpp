/*
 * Reads PRC bytes through the host stream, whose own position is the only cursor, so moving the
 * host elsewhere moves this source too.
 */
#include "prc/io/talvo_stream.h"

#include "prc/Errors.h"

namespace prc::io {

talvo_stream::talvo_stream(pympdf::IPDFDataStream& host) : host_(host), end_(host.GetSize()) {
  host_.Seek(0);
}

std::vector<uint8_t> talvo_stream::ReadBytes(uint64_t count) {
  const uint64_t position = host_.GetPosition();
  const uint64_t remaining = position < end_ ? end_ - position : 0;
  // Checked before the vector is sized, so a count beyond the data allocates nothing.
  if (count > remaining) throw invalid_file_error();
  std::vector<uint8_t> bytes(static_cast<size_t>(count));
  for (uint8_t& byte : bytes) byte = ReadByte();
  return bytes;
}

uint8_t talvo_stream::ReadByte() {
  if (!HasMore()) return 0;
  uint8_t byte = 0;
  size_t read = 0;
  if (!host_.Read(&byte, 1, read) || read != 1) return 0;
  return byte;
}

}  // namespace prc::io
