/*
 * Holds the byte-level encoders and the pieces whose layout is fixed. Each piece's Write must put
 * out as many bytes as its GetSize reports, because the offsets of all later pieces rest on that
 * sum.
 */
#include "fonts/WPDFCFFObject.h"

#include <array>

namespace pympdf {

bool EncodeCFFShortInteger(std::vector<uint8_t>& out, int32_t value) {
  if (value >= -107 && value <= 107) {
    out.push_back(static_cast<uint8_t>(value + 139));
  } else if (value >= 108 && value <= 1131) {
    // 1000 gives v = 892, which is 3 * 256 + 124, so the bytes are 250 and 124; -1000 gives 254
    // and 124.
    const int32_t v = value - 108;
    out.insert(out.end(), {static_cast<uint8_t>(247 + (v >> 8)), static_cast<uint8_t>(v)});
  } else if (value >= -1131 && value <= -108) {
    const int32_t v = -value - 108;
    out.insert(out.end(), {static_cast<uint8_t>(251 + (v >> 8)), static_cast<uint8_t>(v)});
  } else {
    return false;
  }
  return true;
}

bool WriteCFFOffset(CFFOutput& out, uint32_t value, uint32_t size) {
  if (size < 1 || size > 4) return false;
  std::array<uint8_t, 4> bytes{};
  for (uint32_t i = 0; i < size; ++i)
    bytes[i] = static_cast<uint8_t>(value >> (8 * (size - 1 - i)));
  return out.Write(std::span<const uint8_t>(bytes.data(), size));
}

bool WPDFCFFHeader::Write(CFFOutput& out) {
  static constexpr uint8_t kHeader[] = {1, 0, 4, 4};
  return out.Write(kHeader);
}

bool WPDFCFFText::Write(CFFOutput& out) {
  return out.Write(
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text_.data()), text_.size()));
}

bool WPDFCFFCharset::Write(CFFOutput& out) {
  // The leading 0 is the format byte.
  std::vector<uint8_t> bytes{0};
  bytes.reserve(GetSize());
  for (uint16_t cid : cids_) {
    bytes.push_back(static_cast<uint8_t>(cid >> 8));
    bytes.push_back(static_cast<uint8_t>(cid));
  }
  return out.Write(bytes);
}

bool WPDFCFFFDSelect::Write(CFFOutput& out) {
  // In order: format 3, one range, first glyph 0, Font DICT 0, and the glyph count as the sentinel
  // that ends the range.
  const uint8_t bytes[] = {
      3, 0, 1, 0, 0, 0, static_cast<uint8_t>(glyphCount_ >> 8), static_cast<uint8_t>(glyphCount_)};
  return out.Write(bytes);
}

}  // namespace pympdf
