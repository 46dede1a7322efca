#pragma once
// Packs bits into bytes, most significant bit first: the inverse of the bit
// reader for the few values the reader itself has to code (the names it
// gives nodes). Unused low bits of the last byte stay 0.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace prc::secondary {

class BitWriter {
 public:
  void Reserve(size_t bytes) { bytes_.reserve(bytes); }
  void WriteBit(bool bit);

  const std::vector<uint8_t>& Bytes() const { return bytes_; }
  uint64_t BitCount() const { return bitCount_; }

 private:
  std::vector<uint8_t> bytes_;
  // The bit of the last byte written next; 0 when that byte is full.
  uint8_t mask_ = 0;
  uint64_t bitCount_ = 0;
};

}  // namespace prc::secondary
