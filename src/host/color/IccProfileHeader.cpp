/*
 * Takes the fields that decide a profile's use out of its raw header and compares them with the
 * requirements. Read checks length, signature and declared size; Fits then looks only at the
 * parsed fields.
 */
#include "host/color/IccProfileHeader.h"

namespace pympdf::ColorSystem {

namespace {

// Does no range check of its own: Read has made sure of 128 bytes, and the highest offset it
// passes is 36.
uint32_t BigEndian32(std::span<const uint8_t> bytes, size_t at) {
  return (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) |
         (uint32_t{bytes[at + 2]} << 8) | uint32_t{bytes[at + 3]};
}

uint32_t ColorSpaceOf(ColorModel model) {
  switch (model) {
    case ColorModel::RGB:
      return Signature("RGB ");
    case ColorModel::CMYK:
      return Signature("CMYK");
    case ColorModel::Grayscale:
      return Signature("GRAY");
  }
  return 0;
}

}  // namespace

std::optional<IccProfileHeader> IccProfileHeader::Read(std::span<const uint8_t> bytes,
                                                       uint64_t totalSize) {
  if (bytes.size() < kSize || totalSize < kSize) return std::nullopt;
  if (BigEndian32(bytes, 36) != Signature("acsp")) return std::nullopt;
  IccProfileHeader header;
  header.declaredSize = BigEndian32(bytes, 0);
  // With 3000 bytes in the profile, declared sizes of 127 and 3001 are refused and 3000 passes.
  if (header.declaredSize < kSize || header.declaredSize > totalSize) return std::nullopt;
  header.majorVersion = bytes[8];
  // A byte of 0x40 gives 4; the low nibble, the bug-fix number, is dropped.
  header.minorVersion = static_cast<uint8_t>(bytes[9] >> 4);
  header.deviceClass = BigEndian32(bytes, 12);
  header.colorSpace = BigEndian32(bytes, 16);
  return header;
}

bool Fits(const IccProfileHeader& header, const ProfileRequirements& requirements) {
  if (header.colorSpace != ColorSpaceOf(requirements.model)) return false;
  if (requirements.version2 && header.majorVersion != 2) return false;
  if (requirements.outputClass) return header.deviceClass == Signature("prtr");
  const uint32_t c = header.deviceClass;
  // Device link, abstract and named colour profiles match none of these and are refused.
  return c == Signature("scnr") || c == Signature("mntr") || c == Signature("prtr") ||
         c == Signature("spac");
}

}  // namespace pympdf::ColorSystem
