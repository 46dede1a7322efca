#pragma once
// A host character as text and glyph services pass it around: a 16-bit code
// and 16 bits of extra data. The extra data's glyph-index flag says whether
// the code is a glyph id of the face (flag set) or a UTF-16 character code.

#include <cstdint>

namespace pympdf {

class CGlbExtraData {
 public:
  // Marks the code as a glyph id, or clears the mark.
  void SetGlyphIndex(bool isGlyphIndex) {
    bits_ = isGlyphIndex ? (bits_ | kGlyphIndexBit) : (bits_ & ~kGlyphIndexBit);
  }
  bool GetGlyphIndexFlag() const { return (bits_ & kGlyphIndexBit) != 0; }
  uint16_t Bits() const { return bits_; }
  bool operator==(const CGlbExtraData&) const = default;

 private:
  static constexpr uint16_t kGlyphIndexBit = 0x0001;
  uint16_t bits_ = 0;
};

class CGlbChar {
 public:
  CGlbChar() = default;
  // A character code, not a glyph id.
  explicit CGlbChar(uint16_t code) : code_(code) {}

  static CGlbChar Glyph(uint16_t glyph) {
    CGlbChar c;
    c.SetGlyphIndex(glyph);
    return c;
  }

  // The code becomes the glyph id, marked as one.
  void SetGlyphIndex(uint16_t glyph) {
    code_ = glyph;
    extra_.SetGlyphIndex(true);
  }
  void SetCode(uint16_t code) {
    code_ = code;
    extra_.SetGlyphIndex(false);
  }
  bool GetGlyphIndexFlag() const { return extra_.GetGlyphIndexFlag(); }
  uint16_t Code() const { return code_; }
  const CGlbExtraData& Extra() const { return extra_; }
  CGlbExtraData& Extra() { return extra_; }
  bool operator==(const CGlbChar&) const = default;

 private:
  uint16_t code_ = 0;
  CGlbExtraData extra_;
};

}  // namespace pympdf
