#pragma once
// Inflates one zlib-compressed PRC section. A section is sound only when
// its zlib stream ends: corrupt data, a stream cut short, or output beyond
// the budget left to the read (compressed data inflates a thousandfold, and
// several structures may point at the same bytes) all throw
// prc::zlib_error. Bytes after the end of the stream are ignored.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace prc::secondary {

// What one read of a PRC file may inflate in all.
class InflateBudget {
 public:
  // Only the globals, the trees and the model file are inflated, never the
  // geometry: real files need a small part of this. zlib inflates some
  // 200 MB a second, so a hostile file costs a fraction of a second.
  static constexpr uint64_t kDefault = uint64_t{64} << 20;
  // What one section may inflate to.
  static constexpr uint64_t kSection = uint64_t{32} << 20;

  explicit InflateBudget(uint64_t bytes = kDefault) : left_(bytes) {}
  uint64_t Left() const { return left_; }
  void Spend(uint64_t bytes) { left_ -= bytes < left_ ? bytes : left_; }

 private:
  uint64_t left_;
};

// The inflated bytes, spent from the budget.
std::shared_ptr<const std::vector<uint8_t>> InflateSectionShared(
    std::span<const uint8_t> compressed, InflateBudget& budget);

}  // namespace prc::secondary
