#include "host/compression/Compressor.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace pympdf::PymCpr {

namespace {

// Once streaming, input is still gathered up to this much before it goes to
// zlib: content streams arrive a short line at a time, and a deflate call
// per line costs more than the line. zlib's output does not depend on how
// its input is split.
constexpr size_t kStreamingBatch = 64 * 1024;

struct LibdeflateCompressorDeleter {
  void operator()(libdeflate_compressor* compressor) const {
    libdeflate_free_compressor(compressor);
  }
};

}  // namespace

struct Compressor::State {
  int level = 0;
  bool begun = false;
  bool streaming = false;
  // The whole input until it outgrows kWholeLimit, then the next batch.
  std::vector<uint8_t> gathered;
  z_stream stream{};
  std::vector<uint8_t> out;  // zlib's output, while streaming
};

Compressor::Compressor(Output output)
    : output_(std::move(output)), state_(std::make_unique<State>()) {}

Compressor::~Compressor() {
  if (state_->streaming) deflateEnd(&state_->stream);
}

bool Compressor::BeginCompress(int level) {
  if (state_->begun || !output_ || level < 0 || level > 9) return false;
  state_->level = level;
  state_->begun = true;
  return true;
}

bool Compressor::IsStreaming() const { return state_->streaming; }

bool Compressor::Compress(std::span<const uint8_t> data) {
  State& s = *state_;
  if (!s.begun) return false;
  auto& gathered = s.gathered;
  if (!s.streaming) {
    if (data.size() <= kWholeLimit - gathered.size()) {
      // Grow by doubling, but never past the limit: the buffer is the
      // compressor's whole memory.
      if (gathered.capacity() - gathered.size() < data.size())
        gathered.reserve(
            std::min(kWholeLimit, std::max(gathered.size() + data.size(),
                                           std::max<size_t>(2 * gathered.capacity(), 4096))));
      gathered.insert(gathered.end(), data.begin(), data.end());
      return true;
    }
    if (!StartStreaming()) return false;
  }
  if (gathered.size() + data.size() < kStreamingBatch) {
    gathered.insert(gathered.end(), data.begin(), data.end());
    return true;
  }
  const bool ok = gathered.empty() || Deflate(gathered, false);
  gathered.clear();
  return ok && (data.empty() || Deflate(data, false));
}

bool Compressor::StartStreaming() {
  State& s = *state_;
  if (deflateInit(&s.stream, s.level) != Z_OK) return false;
  s.streaming = true;
  s.out.resize(16384);
  const bool ok = s.gathered.empty() || Deflate(s.gathered, false);
  // From here on only a batch is held.
  std::vector<uint8_t>().swap(s.gathered);
  s.gathered.reserve(kStreamingBatch);
  return ok;
}

bool Compressor::EndCompress() {
  State& s = *state_;
  if (!s.begun) return false;
  bool ok;
  if (s.streaming) {
    ok = Deflate(s.gathered, true);
    deflateEnd(&s.stream);
    s.streaming = false;
  } else {
    ok = CompressWhole();
  }
  std::vector<uint8_t>().swap(s.gathered);
  std::vector<uint8_t>().swap(s.out);
  s.begun = false;
  return ok;
}

bool Compressor::CompressWhole() {
  const std::vector<uint8_t>& input = state_->gathered;
  const std::unique_ptr<libdeflate_compressor, LibdeflateCompressorDeleter> compressor(
      libdeflate_alloc_compressor(state_->level));
  if (!compressor) return false;
  const size_t bound = libdeflate_zlib_compress_bound(compressor.get(), input.size());
  // Left uninitialised: only the part the compressor writes is ever touched.
  const std::unique_ptr<uint8_t[]> out(new uint8_t[bound]);
  const size_t size =
      libdeflate_zlib_compress(compressor.get(), input.data(), input.size(), out.get(), bound);
  return size > 0 && output_(std::span<const uint8_t>(out.get(), size));
}

bool Compressor::Deflate(std::span<const uint8_t> data, bool finish) {
  State& s = *state_;
  z_stream& z = s.stream;
  // zlib's input pointer is not const-qualified but is only read.
  z.next_in = const_cast<Bytef*>(data.data());
  z.avail_in = static_cast<uInt>(data.size());
  for (;;) {
    z.next_out = s.out.data();
    z.avail_out = static_cast<uInt>(s.out.size());
    const int status = deflate(&z, finish ? Z_FINISH : Z_NO_FLUSH);
    if (status == Z_STREAM_ERROR) return false;
    const size_t produced = s.out.size() - z.avail_out;
    if (produced > 0 && !output_(std::span<const uint8_t>(s.out.data(), produced))) return false;
    if (finish ? status == Z_STREAM_END : (z.avail_in == 0 && z.avail_out != 0)) return true;
    if (!finish && status == Z_BUF_ERROR && z.avail_in == 0) return true;
  }
}

}  // namespace pympdf::PymCpr
