#pragma once
// The host's Flate compressor: zlib-format output (a zlib header, deflate
// data and the Adler-32 trailer), which is what /FlateDecode reads. A
// stream's input is gathered in a buffer of at most kWholeLimit bytes and
// compressed whole by libdeflate when the stream ends, which is both faster
// and tighter than streaming deflate at the same level. A stream that
// outgrows the buffer goes on through zlib's streaming deflate from that
// point, and its output is handed to the callback piece by piece, so memory
// stays bounded whatever the stream's size. The buffer is released when the
// compression ends.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>

namespace pympdf::PymCpr {

class Compressor {
 public:
  // Receives each piece of compressed output; false stops the compression.
  using Output = std::function<bool(std::span<const uint8_t>)>;

  // The most input that is compressed whole.
  static constexpr size_t kWholeLimit = size_t{4} << 20;

  explicit Compressor(Output output);
  ~Compressor();
  Compressor(const Compressor&) = delete;
  Compressor& operator=(const Compressor&) = delete;

  // level 0 to 9; false when the compressor could not be set up.
  bool BeginCompress(int level);
  bool Compress(std::span<const uint8_t> data);
  // Flushes what is left through the output; the compressor is then spent.
  bool EndCompress();

  // Whether the input outgrew the whole buffer and is being streamed.
  bool IsStreaming() const;

 private:
  struct State;
  bool StartStreaming();
  bool CompressWhole();
  bool Deflate(std::span<const uint8_t> data, bool finish);

  Output output_;
  std::unique_ptr<State> state_;
};

}  // namespace pympdf::PymCpr
