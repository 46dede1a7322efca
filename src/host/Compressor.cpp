#include "host/Compressor.h"

#include <zlib.h>

#include <array>
#include <vector>
#include <utility>

namespace pympdf::PymCpr {

struct Compressor::State {
  z_stream stream{};
  bool begun = false;
  std::array<uint8_t, 16384> buffer{};
  // Input gathered before it goes to zlib: content streams arrive a short
  // line at a time, and a deflate call per line costs more than the line.
  // zlib's output does not depend on how its input is split.
  std::vector<uint8_t> pending;
};

constexpr size_t kPendingLimit = 64 * 1024;

Compressor::Compressor(Output output) : output_(std::move(output)), state_(std::make_unique<State>()) {}

Compressor::~Compressor() {
  if (state_->begun) deflateEnd(&state_->stream);
}

bool Compressor::BeginCompress(int level) {
  if (state_->begun || !output_) return false;
  if (deflateInit(&state_->stream, level) != Z_OK) return false;
  state_->begun = true;
  return true;
}

bool Compressor::Compress(std::span<const uint8_t> data) {
  if (!state_->begun) return false;
  auto& pending = state_->pending;
  if (pending.size() + data.size() < kPendingLimit) {
    pending.insert(pending.end(), data.begin(), data.end());
    return true;
  }
  bool ok = pending.empty() || Run(pending, false);
  pending.clear();
  return ok && (data.empty() || Run(data, false));
}

bool Compressor::EndCompress() {
  if (!state_->begun) return false;
  const bool ok = Run(state_->pending, true);
  state_->pending.clear();
  deflateEnd(&state_->stream);
  state_->begun = false;
  return ok;
}

bool Compressor::Run(std::span<const uint8_t> data, bool finish) {
  z_stream& z = state_->stream;
  // zlib's input pointer is not const-qualified but is only read.
  z.next_in = const_cast<Bytef*>(data.data());
  z.avail_in = static_cast<uInt>(data.size());
  for (;;) {
    z.next_out = state_->buffer.data();
    z.avail_out = static_cast<uInt>(state_->buffer.size());
    const int status = deflate(&z, finish ? Z_FINISH : Z_NO_FLUSH);
    if (status == Z_STREAM_ERROR) return false;
    const size_t produced = state_->buffer.size() - z.avail_out;
    if (produced > 0 && !output_(std::span<const uint8_t>(state_->buffer.data(), produced)))
      return false;
    if (finish ? status == Z_STREAM_END : (z.avail_in == 0 && z.avail_out != 0)) return true;
    if (!finish && status == Z_BUF_ERROR && z.avail_in == 0) return true;
  }
}

}  // namespace pympdf::PymCpr
