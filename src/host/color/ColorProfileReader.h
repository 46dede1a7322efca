#pragma once
// Reads the bytes of a host's colour profile, wherever they are: the bytes
// the profile carries, or the file at its path. The size is taken when the
// reader opens, and a read never goes past it, so a file that grows while
// it is copied adds nothing and one that shrinks shows as a short copy.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "host/color/IccProfileHeader.h"
#include "pympdf/ColorContext.h"

namespace pympdf::ColorSystem {

class ColorProfileReader {
 public:
  // Nothing when the profile has no bytes and its file cannot be opened.
  static std::optional<ColorProfileReader> Open(const ColorProfile& profile);
  ColorProfileReader(ColorProfileReader&& other) noexcept;
  ColorProfileReader& operator=(ColorProfileReader&&) = delete;
  ~ColorProfileReader();

  uint64_t Size() const { return size_; }
  // Up to into.size() bytes from where the last read ended; 0 at the end
  // or on a failed read.
  size_t Read(std::span<uint8_t> into);

 private:
  ColorProfileReader() = default;
  std::shared_ptr<const std::vector<uint8_t>> data_;
  int fd_ = -1;
  uint64_t size_ = 0;
  uint64_t position_ = 0;
};

struct CheckedProfile {
  IccProfileHeader header;
  uint64_t size = 0;  // the bytes the profile had when it was checked
};

// The header and size of the profile, when it has a header that the
// requirements accept.
std::optional<CheckedProfile> CheckProfile(const ColorProfile& profile,
                                           const ProfileRequirements& requirements);

// The whole profile, for a colour engine; nothing when it cannot be read
// whole, or is larger than any real profile (64 MiB).
std::optional<std::vector<uint8_t>> ReadWholeProfile(const ColorProfile& profile);

}  // namespace pympdf::ColorSystem
