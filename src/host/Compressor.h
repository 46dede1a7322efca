#pragma once
// The host's Flate compressor: zlib-format output (a zlib header, deflate
// data and the Adler-32 trailer), which is what /FlateDecode reads. Output
// is handed to a callback piece by piece as it is produced, so a stream of
// any size passes through a small fixed buffer.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>

namespace pympdf::PymCpr {

class Compressor {
 public:
  // Receives each piece of compressed output; false stops the compression.
  using Output = std::function<bool(std::span<const uint8_t>)>;

  explicit Compressor(Output output);
  ~Compressor();
  Compressor(const Compressor&) = delete;
  Compressor& operator=(const Compressor&) = delete;

  // level 0 to 9; false when the compressor could not be set up.
  bool BeginCompress(int level);
  bool Compress(std::span<const uint8_t> data);
  // Flushes what is left through the output; the compressor is then spent.
  bool EndCompress();

 private:
  struct State;
  bool Run(std::span<const uint8_t> data, bool finish);

  Output output_;
  std::unique_ptr<State> state_;
};

}  // namespace pympdf::PymCpr
