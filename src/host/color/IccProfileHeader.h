#pragma once
// The fixed 128-byte header that opens every ICC profile, read from bytes
// of unknown origin (a host's profile file), and the test whether a profile
// can stand for a colour model in a file: the header must be whole, carry
// the "acsp" signature, declare a size that the data holds, name the colour
// space of the model and a device class that describes colours (input,
// display, output or colour-space profiles). Uses that demand more (an
// output profile, a version 2 profile) say so in their requirements.

#include <cstdint>
#include <optional>
#include <span>

#include "pympdf/ColorContext.h"

namespace pympdf::ColorSystem {

// A four-character signature of the header, as a big-endian number.
constexpr uint32_t Signature(const char (&text)[5]) {
  return (uint32_t{static_cast<uint8_t>(text[0])} << 24) |
         (uint32_t{static_cast<uint8_t>(text[1])} << 16) |
         (uint32_t{static_cast<uint8_t>(text[2])} << 8) | uint32_t{static_cast<uint8_t>(text[3])};
}

struct IccProfileHeader {
  static constexpr size_t kSize = 128;

  uint32_t declaredSize = 0;
  uint8_t majorVersion = 0;
  uint8_t minorVersion = 0;  // the high nibble of the minor byte: 2.1 has 1
  uint32_t deviceClass = 0;
  uint32_t colorSpace = 0;

  // Nothing unless the bytes begin with a whole header with its signature
  // and a declared size from 128 up to totalSize, the size of the profile
  // the bytes begin.
  static std::optional<IccProfileHeader> Read(std::span<const uint8_t> bytes, uint64_t totalSize);
};

struct ProfileRequirements {
  ColorModel model = ColorModel::RGB;
  // Only version 2 profiles (ICC 3.x): what PDF 1.3 and 1.4 readers know.
  bool version2 = false;
  // Only output (printer) profiles, as a PDF/X output intent demands.
  bool outputClass = false;
};

// Whether a profile with this header serves as the requirements ask.
bool Fits(const IccProfileHeader& header, const ProfileRequirements& requirements);

}  // namespace pympdf::ColorSystem
