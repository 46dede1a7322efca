#pragma once
// ASCIIHex as /ASCIIHexDecode reads it: two lower-case digits a byte, lines
// of 80 digits ending in CR LF, and ">" at the end.

#include <cstdint>
#include <span>
#include <string>

#include "pdf/filters/Encoder.h"

namespace pympdf {

class ASCIIHexEncoder : public Encoder {
 public:
  using Encoder::Encoder;

 protected:
  bool Encode(std::span<const uint8_t> data) override;
  // ">" and CR LF.
  bool End() override;

 private:
  static constexpr uint32_t kLineLength = 80;

  uint32_t lineLength_ = 0;
  std::string collected_;
};

}  // namespace pympdf
