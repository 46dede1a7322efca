#pragma once
// LZW as the /LZWDecode filter reads it with its default early change:
// codes of 9 to 12 bits, most significant bit first, a clear code first and
// whenever the table is full, the end-of-data code last. Strings are found
// through an open-addressed hash table with a second-hash step instead of a
// trie, and the bits leave through a buffer of about 1 KB.

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "pdf/filters/Encoder.h"

namespace pympdf {

class LZWEncoder : public Encoder {
 public:
  using Encoder::Encoder;

  uint16_t CodeWidth() const { return codeWidth_; }
  uint16_t NextCode() const { return nextCode_; }

 protected:
  // The first call emits the clear code; the matched prefix carries over
  // from one call to the next.
  bool Encode(std::span<const uint8_t> data) override;
  // Emits the pending prefix and the end-of-data code and flushes the bits.
  // An encoder that never received data writes nothing.
  bool End() override;

 private:
  static constexpr int kTableSize = 8191;
  static constexpr uint16_t kClearCode = 256;
  static constexpr uint16_t kEndOfData = 257;
  static constexpr uint16_t kFirstCode = 258;
  static constexpr uint16_t kTableLimit = 4094;
  static constexpr uint32_t kEmptySlot = 0xFFFFFFFF;
  static constexpr uint32_t kBufferBits = 8192;

  struct Tables {
    std::array<uint16_t, kTableSize> codes;
    std::array<uint32_t, kTableSize> keys;
    std::array<uint8_t, 1028> bits;
  };

  void ResetTable();
  bool EmitCode(uint16_t code, uint16_t width);
  bool Flush();
  void GrowWidthBeforeCode();

  std::unique_ptr<Tables> tables_;  // made on the first data
  uint16_t codeWidth_ = 9;
  int16_t prefix_ = -1;
  uint16_t nextCode_ = kFirstCode;
  uint32_t bitCount_ = 0;
};

}  // namespace pympdf
