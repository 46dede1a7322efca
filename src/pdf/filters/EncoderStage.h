#pragma once
// One stage of a stream's encoder chain: it takes bytes, encodes them and
// hands its output on to the next stage. Finish writes what the stage still
// holds and its end marker, then finishes the next stage, so finishing the
// first stage closes the whole chain in order. An encoder that has finished
// refuses further data, since its output is complete; the end of a chain
// (a file) takes data for as long as it can keep it. False from either
// means the output could not be kept.

#include <cstdint>
#include <span>

namespace pympdf {

class EncoderStage {
 public:
  virtual ~EncoderStage() = default;

  virtual bool Write(std::span<const uint8_t> data) = 0;
  virtual bool Finish() = 0;
};

}  // namespace pympdf
