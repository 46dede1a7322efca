#pragma once
// The host's data stream over bytes in memory, for hosts that hold their
// 3D data whole. Copies share the bytes, which stay alive as long as any
// copy does, and each keeps its own position.

#include <algorithm>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

#include "pympdf/IPDFDataStream.h"

namespace pympdf {

class MemoryDataStream final : public IPDFDataStream {
 public:
  explicit MemoryDataStream(std::span<const uint8_t> bytes)
      : bytes_(std::make_shared<const std::vector<uint8_t>>(bytes.begin(), bytes.end())) {}

  uint64_t GetSize() const override { return bytes_->size(); }
  uint64_t GetPosition() const override { return position_; }
  bool Seek(uint64_t position) override {
    if (position > bytes_->size()) return false;
    position_ = position;
    return true;
  }
  bool Read(void* data, size_t count, size_t& bytesRead) override {
    const uint64_t left = bytes_->size() - position_;
    bytesRead = static_cast<size_t>(std::min<uint64_t>(count, left));
    if (bytesRead > 0) std::memcpy(data, bytes_->data() + position_, bytesRead);
    position_ += bytesRead;
    return true;
  }
  std::unique_ptr<IPDFDataStream> Copy() const override {
    return std::unique_ptr<IPDFDataStream>(new MemoryDataStream(bytes_));
  }

 private:
  explicit MemoryDataStream(std::shared_ptr<const std::vector<uint8_t>> bytes)
      : bytes_(std::move(bytes)) {}

  std::shared_ptr<const std::vector<uint8_t>> bytes_;
  uint64_t position_ = 0;
};

}  // namespace pympdf
