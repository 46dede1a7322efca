#include "host/fonts/CharacterPlacement.h"

#include <hb-ft.h>
#include <hb.h>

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
      points.push_back(0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00));
      ++i;
    } else {
      points.push_back(unit);
    }
  }
  return points;
}

std::vector<uint32_t> ShapedVertically(PymFntInstance& instance, std::u16string_view text,
                                       const CGlbLang& language) {
  if (instance.shaper == nullptr) instance.shaper = hb_ft_font_create_referenced(instance.face);
  hb_buffer_t* buffer = hb_buffer_create();
  hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t*>(text.data()),
                      static_cast<int>(text.size()), 0, static_cast<int>(text.size()));
  hb_buffer_set_direction(buffer, HB_DIRECTION_TTB);
  const std::string_view tag = language.Bcp47();
  hb_buffer_set_language(buffer, hb_language_from_string(tag.data(), static_cast<int>(tag.size())));
  hb_buffer_guess_segment_properties(buffer);
  const hb_feature_t features[] = {
      {HB_TAG('v', 'e', 'r', 't'), 1, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
      {HB_TAG('v', 'r', 't', '2'), 1, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
  };
  hb_shape(instance.shaper, buffer, features, 2);
  unsigned int count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
  std::vector<uint32_t> glyphs;
  glyphs.reserve(count);
  for (unsigned int i = 0; i < count; ++i) glyphs.push_back(infos[i].codepoint);
  hb_buffer_destroy(buffer);
  return glyphs;
}

}  // namespace

uint32_t GQivGetCharacterPlacement(FontHandle instance, std::u16string_view text,
                                   GCP_RESULTSW& results, const CGlbLang& language) {
  results.glyphCount = 0;
  std::lock_guard lock(host::FontServices::Lock());
  if (instance == nullptr || instance->face == nullptr || text.empty()) return 0;
  std::vector<uint32_t> glyphs;
  if (instance->vertical) {
    glyphs = ShapedVertically(*instance, text, language);
  } else {
    for (char32_t c : CodePoints(text)) glyphs.push_back(instance->GlyphOf(c));
  }
  if (glyphs.size() > results.glyphs.size()) return 0;
  for (size_t i = 0; i < glyphs.size(); ++i) {
    results.glyphs[i] = static_cast<uint16_t>(glyphs[i]);
    if (i < results.advances.size()) {
      FT_Fixed advance = 0;
      FT_Get_Advance(instance->face, glyphs[i], FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING, &advance);
      results.advances[i] = instance->Scale(static_cast<double>(advance));
    }
  }
  results.glyphCount = static_cast<uint32_t>(glyphs.size());
  return results.glyphCount;
}

}  // namespace pympdf
