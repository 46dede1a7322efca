#include "pdf/filters/ASCII85Encoder.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace pympdf {

namespace {

// The two characters of every value below 85^2: a group is then two
// divisions and three lookups instead of five divisions.
constexpr uint32_t kPairs = 85 * 85;
constexpr std::array<char, 2 * kPairs> kCharacterPairs = [] {
  std::array<char, 2 * kPairs> pairs{};
  for (uint32_t i = 0; i < kPairs; ++i) {
    pairs[2 * i] = static_cast<char>('!' + i / 85);
    pairs[2 * i + 1] = static_cast<char>('!' + i % 85);
  }
  return pairs;
}();

}  // namespace

void ASCII85Encoder::EncodeGroup(uint32_t value, char* out) {
  const uint32_t high = value / (85u * kPairs);  // below 85^2, as 2^32 < 85^5
  const uint32_t low = value % (85u * kPairs);
  std::memcpy(out, &kCharacterPairs[2 * high], 2);
  out[2] = static_cast<char>('!' + low / kPairs);
  std::memcpy(out + 3, &kCharacterPairs[2 * (low % kPairs)], 2);
}

bool ASCII85Encoder::Encode(std::span<const uint8_t> data) {
  // Groups are gathered in a local block and handed on when it fills up,
  // so the output goes on in a few large writes whatever the input's size.
  bool ok = true;
  char block[16384];
  size_t used = 0;
  uint32_t column = lineLength_;
  auto flush = [&] {
    if (used > 0) ok &= Emit(std::string_view(block, used));
    used = 0;
  };
  // One group and, when the line is full, its end; at most seven characters.
  auto emit = [&](uint32_t value) {
    if (value == 0) {
      block[used++] = 'z';
      column += 1;
    } else {
      EncodeGroup(value, block + used);
      used += 5;
      column += 5;
    }
    if (column >= kLineLength) {
      block[used++] = '\r';
      block[used++] = '\n';
      column = 0;
    }
  };

  size_t next = 0;
  if (carryCount_ > 0 && carryCount_ + data.size() >= 4) {
    uint32_t value = 0;
    for (uint32_t i = 0; i < 4; ++i)
      value = (value << 8) | (i < carryCount_ ? carry_[i] : data[next++]);
    carryCount_ = 0;
    emit(value);
  }
  if (carryCount_ == 0) {
    while (data.size() - next >= 4) {
      if (used + 7 > sizeof block) flush();
      // As many groups as surely fit the block, without a check each.
      const size_t room = (sizeof block - used) / 7;
      const size_t groups = std::min((data.size() - next) / 4, room);
      for (const size_t end = next + 4 * groups; next < end; next += 4)
        emit((uint32_t{data[next]} << 24) | (uint32_t{data[next + 1]} << 16) |
             (uint32_t{data[next + 2]} << 8) | uint32_t{data[next + 3]});
    }
  }
  while (next < data.size()) carry_[carryCount_++] = data[next++];
  flush();
  lineLength_ = column;
  return ok;
}

bool ASCII85Encoder::End() {
  std::string tail;
  if (carryCount_ > 0) {
    uint32_t value = 0;
    for (uint32_t i = 0; i < 4; ++i) value = (value << 8) | (i < carryCount_ ? carry_[i] : 0);
    char group[5];
    EncodeGroup(value, group);  // never "z": a short group keeps its characters
    tail.assign(group, carryCount_ + 1);
    carryCount_ = 0;
  }
  tail += "~>\r\n";
  lineLength_ = 0;
  return Emit(tail);
}

}  // namespace pympdf
