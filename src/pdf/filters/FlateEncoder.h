#pragma once
// Flate as /FlateDecode reads it, through the host's compressor: the stage
// that adapts the compressor to the encoder chain. The compressor is made
// on the first data, so a stream that never received any writes no Flate
// data at all; one that could not be set up refuses every write, and so
// does a finished one (a second zlib stream behind the first would be read
// by nobody).

#include <cstdint>
#include <memory>
#include <span>

#include "pdf/filters/Encoder.h"

namespace pympdf {

namespace PymCpr {
class Compressor;
}

class FlateEncoder : public Encoder {
 public:
  // level 0 to 9, as the compressor takes it.
  FlateEncoder(EncoderStage& next, int level);
  ~FlateEncoder() override;

 protected:
  bool Encode(std::span<const uint8_t> data) override;
  // Flushes the compressor's rest.
  bool End() override;

 private:
  int level_;
  std::unique_ptr<PymCpr::Compressor> compressor_;
  bool failed_ = false;
};

}  // namespace pympdf
