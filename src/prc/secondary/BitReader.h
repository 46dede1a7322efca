#pragma once
// Reads one decompressed PRC section bit by bit, most significant bit of
// each byte first. Its budget is the section's bits: any read or skip past
// it throws prc::file_error before touching memory, so every coding built
// on it is bounded by the data it was given. Positions can be saved and
// restored (a look-ahead reads and then steps back).

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace prc::secondary {

class BitReader {
 public:
  using Bytes = std::vector<uint8_t>;

  explicit BitReader(std::shared_ptr<const Bytes> data);

  bool ReadBit();
  // Eight bits, the first the most significant.
  uint8_t ReadCharacter();
  // count bits (at most 32), the first the most significant.
  uint32_t ReadBits(unsigned count);
  // Drops count bits at once; throws, without moving, when fewer remain.
  void Skip(uint64_t count);

  void PushReadPosition();
  // Back to the last saved position, which is forgotten; nothing when none
  // is saved.
  void PopReadPosition();

  uint64_t BitsLeft() const { return bitsLeft_; }

 private:
  struct Position {
    uint64_t bitsLeft;
    uint8_t mask;
    uint64_t byteIndex;
  };

  std::shared_ptr<const Bytes> data_;
  uint64_t byteIndex_ = 0;
  uint8_t mask_ = 0x80;
  uint64_t bitsLeft_;
  std::deque<Position> positions_;
};

}  // namespace prc::secondary
