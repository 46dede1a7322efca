#pragma once
// A prc::io::stream over bytes in memory that outlive it: the test and fuzz
// source, and the one for data already held whole.

#include <cstdint>
#include <span>
#include <vector>

#include "prc/io/stream.h"

namespace prc::io {

class span_stream final : public stream {
 public:
  explicit span_stream(std::span<const uint8_t> data) : data_(data) {}

  std::vector<uint8_t> ReadBytes(uint64_t count) override;
  uint8_t ReadByte() override;
  uint64_t Tell() override { return position_; }
  void Seek(uint64_t position) override { position_ = position; }
  uint64_t Size() override { return data_.size(); }
  bool HasMore() override { return position_ < data_.size(); }

 private:
  std::span<const uint8_t> data_;
  uint64_t position_ = 0;
};

}  // namespace prc::io
