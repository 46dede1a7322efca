/*
 * Turns bytes into variable-width codes: Encode extends the current prefix while the hash table
 * knows the string, else emits the prefix's code and stores the longer string. EmitCode packs
 * codes into the bit buffer and passes full bytes on through Emit. The prefix, bit count and table
 * survive between calls, so chunk borders don't show in the output until End closes it.
 */
#include "pdf/filters/LZWEncoder.h"

namespace pympdf {

void LZWEncoder::ResetTable() {
  tables_->keys.fill(kEmptySlot);
  tables_->codes.fill(0);
  codeWidth_ = 9;
  nextCode_ = kFirstCode;
}

// The reader widens its codes one code early, so the writer widens when
// the code it is about to assign would no longer fit.
void LZWEncoder::GrowWidthBeforeCode() {
  if (nextCode_ == (1u << codeWidth_) - 1) ++codeWidth_;
}

bool LZWEncoder::Encode(std::span<const uint8_t> data) {
  bool ok = true;
  if (!tables_) {
    if (data.empty()) return true;
    tables_ = std::make_unique<Tables>();
    ResetTable();
    prefix_ = -1;
    bitCount_ = 0;
    ok &= EmitCode(kClearCode, codeWidth_);
  }
  auto& keys = tables_->keys;
  auto& codes = tables_->codes;
  for (const uint8_t c : data) {
    if (prefix_ < 0) {
      prefix_ = c;
      continue;
    }
    // Prefix codes stay below 4094 and fit the low 12 bits, so no key can equal kEmptySlot.
    const uint32_t key = (static_cast<uint32_t>(c) << 12) | static_cast<uint32_t>(prefix_);
    int h = (c << 4) ^ prefix_;
    bool found = keys[h] == key;
    if (!found && keys[h] != kEmptySlot) {
      // The table size is prime, so the steps reach every slot; at most 3836 are taken, so the
      // search ends. From h = 100 the next slot is 200.
      const int step = h == 0 ? 1 : kTableSize - h;
      for (;;) {
        h -= step;
        if (h < 0) h += kTableSize;
        if (keys[h] == key) {
          found = true;
          break;
        }
        if (keys[h] == kEmptySlot) break;
      }
    }
    if (found) {
      prefix_ = static_cast<int16_t>(codes[h]);
      continue;
    }
    ok &= EmitCode(static_cast<uint16_t>(prefix_), codeWidth_);
    prefix_ = c;
    if (nextCode_ < kTableLimit) {
      GrowWidthBeforeCode();
      codes[h] = nextCode_;
      keys[h] = key;
      ++nextCode_;
    } else {
      ok &= EmitCode(kClearCode, codeWidth_);
      ResetTable();
    }
  }
  return ok;
}

bool LZWEncoder::End() {
  if (!tables_) return true;
  bool ok = true;
  if (prefix_ >= 0) ok &= EmitCode(static_cast<uint16_t>(prefix_), codeWidth_);
  // The reader also counts an entry after the last prefix, so the end code may need the wider
  // width.
  GrowWidthBeforeCode();
  ok &= EmitCode(kEndOfData, codeWidth_);
  ok &= Flush();
  tables_.reset();
  prefix_ = -1;
  bitCount_ = 0;
  return ok;
}

bool LZWEncoder::EmitCode(uint16_t code, uint16_t width) {
  auto& bits = tables_->bits;
  bool ok = true;
  if (bitCount_ + width > kBufferBits) {
    const uint32_t whole = bitCount_ / 8;
    ok = Emit(std::span<const uint8_t>(bits.data(), whole));
    bits[0] = bits[whole];  // the partial last byte moves to the front
    bitCount_ %= 8;
  }
  for (int i = width - 1; i >= 0; --i) {
    const uint32_t byte = bitCount_ / 8;
    const uint32_t shift = 7 - bitCount_ % 8;
    // Clearing each byte at its first bit removes what an earlier buffer load left there.
    if (shift == 7) bits[byte] = 0;
    if ((code >> i) & 1) bits[byte] |= static_cast<uint8_t>(1u << shift);
    ++bitCount_;
  }
  return ok;
}

bool LZWEncoder::Flush() {
  const uint32_t bytes = (bitCount_ + 7) / 8;
  const bool ok = bytes == 0 || Emit(std::span<const uint8_t>(tables_->bits.data(), bytes));
  bitCount_ = 0;
  return ok;
}

}  // namespace pympdf
