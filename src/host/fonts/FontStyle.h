#pragma once
// The host's style codes (FONTSTYLE). A style is one bit of nine weight
// steps, each with an upright and an italic bit: 1 thin, 4 extra light,
// 16 light, 64 normal, 256 medium, 1024 semibold, 4096 bold, 16384 extra
// bold, 65536 black, and the bit above each for its italic (128 italic,
// 8192 bold italic). Only the low 18 bits are a style; the engine is always
// handed style AND kMask.

#include <cstdint>

namespace pympdf::FontStyle {

inline constexpr uint32_t kNormal = 64;
inline constexpr uint32_t kItalic = 128;
inline constexpr uint32_t kBold = 4096;
inline constexpr uint32_t kBoldItalic = 8192;
inline constexpr uint32_t kMask = 0x3FFFF;

// Bold is the bold step alone, upright or italic: extra bold and black are
// heavier styles of their own and are not called bold.
constexpr bool IsBold(uint32_t style) { return style >= kBold && style < 16384; }
// Any italic bit, whatever the weight.
constexpr bool IsItalic(uint32_t style) { return (style & 0xAAAAAAAAu) != 0; }

// The weight of a style on the 100 to 900 scale of OpenType (usWeightClass),
// from its highest style bit; no style bit at all is normal (400).
int Weight(uint32_t style);
// The style code of a weight (rounded to the nearest step of 100 and kept
// within 100 to 900) and slant.
uint32_t FromWeight(int weight, bool italic);

}  // namespace pympdf::FontStyle
