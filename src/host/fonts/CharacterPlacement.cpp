/*
 * Turns a text into glyph ids and advances in the caller's arrays. Under the font services lock a
 * vertical instance shapes the text as a whole, while another looks up each code point by itself.
 * The glyphs are gathered in a local list first, and the arrays are written only if all of them
 * fit.
 */
#include "host/fonts/CharacterPlacement.h"

#include <string>
#include <vector>

#include "host/fonts/FontServices.h"

#include FT_ADVANCES_H

namespace pympdf {

namespace {

// The text's characters, surrogate pairs joined; a lone surrogate stays one
// unit (and finds no glyph).
std::vector<char32_t> CodePoints(std::u16string_view text) {
  std::vector<char32_t> points;
  points.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      // 0xD835 followed by 0xDC00 gives 0x10000 + 0xD400 + 0 = 0x1D400; the low half is then
      // skipped.
      points.push_back(0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00));
      ++i;
    } else {
      points.push_back(unit);
    }
  }
  return points;
}

}  // namespace

uint32_t GQivGetCharacterPlacement(FontHandle instance, std::u16string_view text,
                                   GCP_RESULTSW& results, const CGlbLang& language) {
  results.glyphCount = 0;
  std::lock_guard lock(host::FontServices::Lock());
  if (instance == nullptr || instance->face == nullptr || text.empty()) return 0;
  std::vector<uint32_t> glyphs;
  if (instance->vertical) {
    glyphs = instance->ShapeVertically(text, language.Bcp47());
  } else {
    for (char32_t c : CodePoints(text)) glyphs.push_back(instance->GlyphOf(c));
  }
  if (glyphs.size() > results.glyphs.size()) return 0;
  for (size_t i = 0; i < glyphs.size(); ++i) {
    results.glyphs[i] = static_cast<uint16_t>(glyphs[i]);
    if (i < results.advances.size()) {
      FT_Fixed advance = 0;
      // FT_LOAD_NO_SCALE gives font units, which Scale converts: 512 in an em of 2048 becomes 250
      // at size 1000.
      FT_Get_Advance(instance->face, glyphs[i], FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING, &advance);
      results.advances[i] = instance->Scale(static_cast<double>(advance));
    }
  }
  results.glyphCount = static_cast<uint32_t>(glyphs.size());
  return results.glyphCount;
}

}  // namespace pympdf
