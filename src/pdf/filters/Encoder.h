#pragma once
// An encoding stage of the chain: what it makes of the bytes goes on to the
// next stage, which it points to and which must outlive it. Finishing hands
// on what the encoder still holds and its end marker, then finishes the
// next stage; from then on the encoder refuses data, and finishing again
// does nothing. Each encoder supplies only its encoding and its ending.

#include <cstdint>
#include <span>
#include <string_view>

#include "pdf/filters/EncoderStage.h"

namespace pympdf {

class Encoder : public EncoderStage {
 public:
  explicit Encoder(EncoderStage& next) : next_(next) {}

  bool Write(std::span<const uint8_t> data) final { return !finished_ && Encode(data); }
  bool Finish() final {
    if (finished_) return true;
    finished_ = true;
    bool ok = End();
    ok &= next_.Finish();
    return ok;
  }

 protected:
  virtual bool Encode(std::span<const uint8_t> data) = 0;
  // What is left, and the end marker.
  virtual bool End() = 0;

  bool Emit(std::span<const uint8_t> data) { return next_.Write(data); }
  bool Emit(std::string_view text) {
    return next_.Write(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  }

 private:
  EncoderStage& next_;
  bool finished_ = false;
};

}  // namespace pympdf
