/*
 * Encodes bytes as ASCII85 text across any number of Encode calls. Up to three bytes that do not
 * fill a group wait in the carry, and the line position is kept too, so the way input is split
 * does not change the text. Finish has to come last, to write the remainder and the end marker.
 */
#include "pdf/ASCII85Encoder.h"

#include <utility>

namespace pympdf {

ASCII85Encoder::ASCII85Encoder(EncoderSink output) : output_(std::move(output)) {}

bool ASCII85Encoder::Write(std::string_view text) {
  return output_(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

void ASCII85Encoder::EncodeGroup(uint32_t value, char* out) {
  // Digits come out lowest first, so the group is filled from the end: 0x4D616E20 gives "9jqo^".
  for (int i = 4; i >= 0; --i) {
    out[i] = static_cast<char>('!' + value % 85);
    value /= 85;
  }
}

bool ASCII85Encoder::Encode(std::span<const uint8_t> data) {
  // Groups are gathered in a local block and handed on when it fills up:
  // content streams arrive in many short writes, and per-group string
  // appends dominated the encoder's cost.
  bool ok = true;
  char block[4096];
  size_t used = 0;
  uint32_t column = lineLength_;
  auto flush = [&] {
    if (used > 0) ok &= Write(std::string_view(block, used));
    used = 0;
  };
  auto emit = [&](uint32_t value) {
    // Room for the longest step: five characters and a line break.
    if (used + 7 > sizeof block) flush();
    if (value == 0) {
      block[used++] = 'z';
      column += 1;
    } else {
      EncodeGroup(value, block + used);
      used += 5;
      column += 5;
    }
    // Breaks fall between groups, so a line may exceed the limit by up to four characters.
    if (column >= kLineLength) {
      block[used++] = '\r';
      block[used++] = '\n';
      column = 0;
    }
  };

  size_t next = 0;
  // With three bytes carried and two arriving, one completes the group and the other becomes the
  // new carry.
  if (carryCount_ > 0 && carryCount_ + data.size() >= 4) {
    uint32_t value = 0;
    for (uint32_t i = 0; i < 4; ++i) value = (value << 8) | (i < carryCount_ ? carry_[i] : data[next++]);
    carryCount_ = 0;
    emit(value);
  }
  if (carryCount_ == 0) {
    for (; data.size() - next >= 4; next += 4)
      emit((uint32_t{data[next]} << 24) | (uint32_t{data[next + 1]} << 16) |
           (uint32_t{data[next + 2]} << 8) | uint32_t{data[next + 3]});
  }
  while (next < data.size()) carry_[carryCount_++] = data[next++];
  flush();
  lineLength_ = column;
  return ok;
}

bool ASCII85Encoder::Finish() {
  std::string tail;
  if (carryCount_ > 0) {
    uint32_t value = 0;
    for (uint32_t i = 0; i < 4; ++i) value = (value << 8) | (i < carryCount_ ? carry_[i] : 0);
    char group[5];
    EncodeGroup(value, group);  // never "z": a short group keeps its characters
    // One character more than the bytes left: a single zero byte gives "!!".
    tail.assign(group, carryCount_ + 1);
    carryCount_ = 0;
  }
  tail += "~>\r\n";
  lineLength_ = 0;
  return Write(tail);
}

}  // namespace pympdf
