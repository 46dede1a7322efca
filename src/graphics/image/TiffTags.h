#pragma once
// The texts an OPI reference carries from the TIFF file it names: the OPI
// image identifier (tag 32781) and every ASCII tag, read from the chain of
// image file directories. The file is untrusted: the chain is followed a
// bounded number of steps and never through the same directory twice,
// sizes are computed in 64 bits, and entries whose type is not one of
// TIFF's twelve, or whose value lies outside the bytes, are skipped. What
// is collected is bounded too, so a small file cannot make it grow
// without end. A file that is not TIFF gives nothing.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace pympdf {

struct TiffTags {
  // Most directories a chain is followed through; real files have a few.
  static constexpr uint32_t kMaxDirectories = 256;
  // Most ASCII tags kept, and most bytes of text over all of them.
  static constexpr size_t kMaxTags = 1024;
  static constexpr size_t kMaxTextBytes = 1 << 20;
  static constexpr uint16_t kImageIdTag = 32781;

  static TiffTags Read(std::span<const uint8_t> bytes);

  // The text of the last tag 32781 of the first directory that has one.
  std::u16string imageId;
  // The ASCII tags of each directory in the chain, last entry first; the
  // numbers and texts pair by position.
  std::vector<uint32_t> numbers;
  std::vector<std::u16string> texts;
};

}  // namespace pympdf
