/*
 * Turns bytes into hex digits and passes them on line by line, remembering the length of an
 * unfinished line for the next call.
 */
#include "pdf/filters/ASCIIHexEncoder.h"

namespace pympdf {

namespace {
constexpr char kDigits[] = "0123456789abcdef";
}

bool ASCIIHexEncoder::Encode(std::span<const uint8_t> data) {
  bool ok = true;
  collected_.clear();
  for (const uint8_t byte : data) {
    collected_ += kDigits[byte >> 4];
    collected_ += kDigits[byte & 0x0F];
    // Counts digits sent earlier too: after 78, one more byte completes the line of 80.
    if (lineLength_ + collected_.size() >= kLineLength) {
      collected_ += "\r\n";
      ok &= Emit(collected_);
      collected_.clear();
      lineLength_ = 0;
    }
  }
  if (!collected_.empty()) {
    ok &= Emit(collected_);
    lineLength_ += static_cast<uint32_t>(collected_.size());
    collected_.clear();
  }
  return ok;
}

bool ASCIIHexEncoder::End() {
  lineLength_ = 0;
  return Emit(">\r\n");
}

}  // namespace pympdf
