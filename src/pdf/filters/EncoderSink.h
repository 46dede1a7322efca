#pragma once
// Where an encoder of the stream chain hands its output: the next stage or
// the stream's data file. False means the output could not be kept.

#include <cstdint>
#include <functional>
#include <span>

namespace pympdf {

using EncoderSink = std::function<bool(std::span<const uint8_t>)>;

}  // namespace pympdf
