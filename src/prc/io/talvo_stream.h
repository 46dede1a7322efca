#pragma once
// The prc::io::stream over the host's own data stream, read one byte per
// call from the host's position. The end is the stream's size when the
// source is made; the source starts at the beginning of the stream. A failed
// host read gives 0 like a byte past the end: the container reader then
// fails on the values it gets, not on the host.

#include <cstdint>
#include <vector>

#include "prc/io/stream.h"
#include "pympdf/IPDFDataStream.h"

namespace prc::io {

class talvo_stream final : public stream {
 public:
  // The host stream must outlive the source.
  explicit talvo_stream(pympdf::IPDFDataStream& host);

  std::vector<uint8_t> ReadBytes(uint64_t count) override;
  uint8_t ReadByte() override;
  uint64_t Tell() override { return host_.GetPosition(); }
  void Seek(uint64_t position) override { host_.Seek(position); }
  uint64_t Size() override { return end_; }
  bool HasMore() override { return host_.GetPosition() < end_; }

 private:
  pympdf::IPDFDataStream& host_;
  uint64_t end_;
};

}  // namespace prc::io
