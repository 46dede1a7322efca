#pragma once
// ASCIIHex as /ASCIIHexDecode reads it: two lower-case digits a byte, lines
// of 80 digits ending in CR LF, and ">" at the end.

#include <cstdint>
#include <span>
#include <string>

#include "pdf/filters/EncoderSink.h"

namespace pympdf {

class ASCIIHexEncoder {
 public:
  explicit ASCIIHexEncoder(EncoderSink output);

  bool Encode(std::span<const uint8_t> data);
  // ">" and CR LF.
  bool Finish();

 private:
  static constexpr uint32_t kLineLength = 80;

  bool Write(const std::string& text);

  EncoderSink output_;
  uint32_t lineLength_ = 0;
  std::string collected_;
};

}  // namespace pympdf
