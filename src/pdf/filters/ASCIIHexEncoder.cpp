#include "pdf/filters/ASCIIHexEncoder.h"

#include <utility>

namespace pympdf {

namespace {
constexpr char kDigits[] = "0123456789abcdef";
}

ASCIIHexEncoder::ASCIIHexEncoder(EncoderSink output) : output_(std::move(output)) {}

bool ASCIIHexEncoder::Write(const std::string& text) {
  return output_(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

bool ASCIIHexEncoder::Encode(std::span<const uint8_t> data) {
  bool ok = true;
  collected_.clear();
  for (const uint8_t byte : data) {
    collected_ += kDigits[byte >> 4];
    collected_ += kDigits[byte & 0x0F];
    if (lineLength_ + collected_.size() >= kLineLength) {
      collected_ += "\r\n";
      ok &= Write(collected_);
      collected_.clear();
      lineLength_ = 0;
    }
  }
  if (!collected_.empty()) {
    ok &= Write(collected_);
    lineLength_ += static_cast<uint32_t>(collected_.size());
    collected_.clear();
  }
  return ok;
}

bool ASCIIHexEncoder::Finish() {
  lineLength_ = 0;
  return Write(">\r\n");
}

}  // namespace pympdf
