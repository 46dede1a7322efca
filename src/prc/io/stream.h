#pragma once
// The byte source under the PRC container reader: bytes and little-endian
// 32-bit integers with absolute seeking. Bytes beyond the end of the data
// read as 0 one at a time, so a truncated file decodes to zeros and fails
// later where its values stop making sense; a block read never invents
// more than a few bytes: asking for more than remains throws
// prc::invalid_file_error instead of filling a large vector with zeros.

#include <cstdint>
#include <vector>

namespace prc::io {

class stream {
 public:
  stream() = default;
  stream(const stream&) = delete;
  stream& operator=(const stream&) = delete;

  // count bytes from the current position; throws prc::invalid_file_error
  // when fewer than count remain.
  virtual std::vector<uint8_t> ReadBytes(uint64_t count) = 0;
  // The next byte, or 0 at or past the end.
  virtual uint8_t ReadByte() = 0;
  // Four ReadByte, the least significant first.
  virtual uint32_t ReadUInt32() {
    uint32_t value = 0;
    for (int shift = 0; shift < 32; shift += 8) value |= uint32_t{ReadByte()} << shift;
    return value;
  }
  virtual uint64_t Tell() = 0;
  // To an absolute position; one past the end is allowed and reads zeros.
  virtual void Seek(uint64_t position) = 0;
  // True while the position lies before the end.
  virtual bool HasMore() = 0;
  // Where the data ends: what a count or offset read from the data is
  // checked against.
  virtual uint64_t Size() = 0;

  // Declared after the reading operations so that they keep their places
  // in the table of virtual functions.
  virtual ~stream() = default;
};

}  // namespace prc::io
