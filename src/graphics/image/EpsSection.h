#pragma once
// The PostScript program of EPS data as a readable stream of its own. Plain
// EPS data is that program from its first byte; a DOS EPS file (the binary
// header C5 D0 D3 C6) holds it as one section among a screen preview and
// a metafile, and only that section is EPS: everything that reads the
// program (the plate probe, the bounding box, the copy into a PostScript
// form) sees just those bytes, and offsets and seeks are relative to it.
// A header whose section does not lie within the data is refused.

#include <cstdint>
#include <memory>

#include "host/files/Stream.h"

namespace pympdf {

class EpsSection final : public ZuvUtils::Stream {
 public:
  // The program of the data, positioned at its start; null when the data
  // is missing, cannot be read or carries a broken DOS EPS header.
  static std::unique_ptr<ZuvUtils::Stream> Open(std::unique_ptr<ZuvUtils::Stream> data);

  bool Write(const void*, size_t) override { return false; }
  bool Read(void* data, size_t count, size_t& bytesRead) override;
  bool Seek(int64_t offset, ZuvUtils::SeekOrigin origin) override;
  uint64_t Position() const override { return position_; }
  bool Flush() override { return true; }
  bool Truncate() override { return false; }
  bool Release() override { return data_->Release(); }

 private:
  EpsSection(std::unique_ptr<ZuvUtils::Stream> data, uint64_t start, uint64_t length)
      : data_(std::move(data)), start_(start), length_(length) {}

  std::unique_ptr<ZuvUtils::Stream> data_;
  uint64_t start_;
  uint64_t length_;
  uint64_t position_ = 0;
};

}  // namespace pympdf
