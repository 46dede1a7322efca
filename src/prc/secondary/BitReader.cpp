/*
 * Keeps a cursor of byte index and one-bit mask in step with the count of bits left, which every
 * read and skip checks first and which a saved position restores with them.
 */
#include "prc/secondary/BitReader.h"

#include <bit>
#include <utility>

#include "prc/Errors.h"

namespace prc::secondary {

// Null data becomes an empty buffer, so the first read throws. bitsLeft_ reads data_, which must
// stay declared before it.
BitReader::BitReader(std::shared_ptr<const Bytes> data)
    : data_(data ? std::move(data) : std::make_shared<const Bytes>()),
      bitsLeft_(uint64_t{data_->size()} * 8) {}

bool BitReader::ReadBit() {
  if (bitsLeft_ == 0) throw file_error();
  const bool bit = ((*data_)[byteIndex_] & mask_) != 0;
  mask_ >>= 1;
  --bitsLeft_;
  if (mask_ == 0) {
    mask_ = 0x80;
    ++byteIndex_;
  }
  return bit;
}

uint8_t BitReader::ReadCharacter() {
  if (mask_ == 0x80 && bitsLeft_ >= 8) {
    bitsLeft_ -= 8;
    return (*data_)[byteIndex_++];
  }
  return static_cast<uint8_t>(ReadBits(8));
}

uint32_t BitReader::ReadBits(unsigned count) {
  uint32_t value = 0;
  for (unsigned i = 0; i < count; ++i) value = (value << 1) | (ReadBit() ? 1u : 0u);
  return value;
}

void BitReader::Skip(uint64_t count) {
  if (count > bitsLeft_) throw file_error();
  // From byte 2 with mask 0x10, skipping 7 gives 16 + 3 + 7 = 26: byte 3, mask 0x20.
  const uint64_t bit = byteIndex_ * 8 + static_cast<uint64_t>(std::countl_zero(mask_)) + count;
  byteIndex_ = bit / 8;
  mask_ = static_cast<uint8_t>(0x80u >> (bit % 8));
  bitsLeft_ -= count;
}

void BitReader::PushReadPosition() { positions_.push_back({bitsLeft_, mask_, byteIndex_}); }

void BitReader::PopReadPosition() {
  if (positions_.empty()) return;
  const Position& saved = positions_.back();
  bitsLeft_ = saved.bitsLeft;
  mask_ = saved.mask;
  byteIndex_ = saved.byteIndex;
  positions_.pop_back();
}

}  // namespace prc::secondary
