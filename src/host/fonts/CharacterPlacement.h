#pragma once
// Character placement: the glyphs of a text in a face. A text face maps each
// character through its character map (surrogate pairs are one character;
// a character the face lacks becomes glyph 0); a vertical twin shapes the
// text top to bottom with HarfBuzz, which applies the face's 'vert' and
// 'vrt2' substitutes, so a glyph count may differ from the character count.

#include <cstdint>
#include <span>
#include <string_view>

#include "host/fonts/CGlbLang.h"
#include "host/fonts/PymFntEngine.h"

namespace pympdf {

// The caller's arrays: glyphs.size() is the capacity. After the call
// glyphCount holds the number of glyphs produced, glyphs their ids and
// advances (when given, at least as long as glyphs) their advance widths in
// the instance's units.
struct GCP_RESULTSW {
  std::span<uint16_t> glyphs;
  std::span<int32_t> advances;
  uint32_t glyphCount = 0;
};

// The number of glyphs produced; 0 without an instance, for an empty text or
// when the glyphs do not fit the capacity (then glyphCount is 0 too).
uint32_t GQivGetCharacterPlacement(FontHandle instance, std::u16string_view text,
                                   GCP_RESULTSW& results, const CGlbLang& language);

}  // namespace pympdf
