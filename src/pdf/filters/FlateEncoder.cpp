/*
 * Feeds data to a compressor made on the first non-empty write, whose callback passes the output
 * to Emit; End flushes and drops it.
 */
#include "pdf/filters/FlateEncoder.h"

#include "host/compression/Compressor.h"

namespace pympdf {

FlateEncoder::FlateEncoder(EncoderStage& next, int level) : Encoder(next), level_(level) {}

FlateEncoder::~FlateEncoder() = default;

bool FlateEncoder::Encode(std::span<const uint8_t> data) {
  if (failed_) return false;
  if (data.empty()) return true;
  if (!compressor_) {
    compressor_ = std::make_unique<PymCpr::Compressor>(
        [this](std::span<const uint8_t> out) { return Emit(out); });
    if (!compressor_->BeginCompress(level_)) {
      compressor_.reset();
      failed_ = true;
      return false;
    }
  }
  return compressor_->Compress(data);
}

bool FlateEncoder::End() {
  // No compressor means no data came or setup failed, so there is nothing to flush.
  if (!compressor_) return true;
  const bool ok = compressor_->EndCompress();
  compressor_.reset();
  return ok;
}

}  // namespace pympdf
