#include "pdf/ASCII85Encoder.h"

#include <utility>

namespace pympdf {

ASCII85Encoder::ASCII85Encoder(EncoderSink output) : output_(std::move(output)) {}

bool ASCII85Encoder::Write(std::string_view text) {
  return output_(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

void ASCII85Encoder::AppendGroup(uint32_t value) {
  char digits[5];
  for (int i = 4; i >= 0; --i) {
    digits[i] = static_cast<char>('!' + value % 85);
    value /= 85;
  }
  collected_.append(digits, 5);
}

bool ASCII85Encoder::Encode(std::span<const uint8_t> data) {
  bool ok = true;
  collected_.clear();
  size_t next = 0;
  for (;;) {
    if (carryCount_ + (data.size() - next) < 4) break;
    uint32_t value = 0;
    for (uint32_t i = 0; i < 4; ++i)
      value = (value << 8) | (i < carryCount_ ? carry_[i] : data[next++]);
    carryCount_ = 0;
    if (value == 0) collected_ += 'z';
    else AppendGroup(value);
    if (lineLength_ + collected_.size() >= kLineLength) {
      collected_ += "\r\n";
      ok &= Write(collected_);
      collected_.clear();
      lineLength_ = 0;
    }
  }
  while (next < data.size()) carry_[carryCount_++] = data[next++];
  if (!collected_.empty()) {
    ok &= Write(collected_);
    lineLength_ += static_cast<uint32_t>(collected_.size());
  }
  return ok;
}

bool ASCII85Encoder::Finish() {
  collected_.clear();
  if (carryCount_ > 0) {
    uint32_t value = 0;
    for (uint32_t i = 0; i < 4; ++i) value = (value << 8) | (i < carryCount_ ? carry_[i] : 0);
    AppendGroup(value);  // never "z": a short group keeps its characters
    collected_.resize(carryCount_ + 1);
    carryCount_ = 0;
  }
  collected_ += "~>\r\n";
  const bool ok = Write(collected_);
  collected_.clear();
  lineLength_ = 0;
  return ok;
}

}  // namespace pympdf
