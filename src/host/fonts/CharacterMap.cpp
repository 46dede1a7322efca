/*
 * Finds the character a glyph stands for and the range of characters a face covers. The first
 * glyph query on an instance walks its character map once and fills the reverse vector, which is
 * indexed by glyph; a vertical sfnt instance then has its substitutes entered by shaping. Later
 * queries only read that vector. The work runs under the font services lock, since instances are
 * shared and the vector is filled on demand.
 */
#include "host/fonts/CharacterMap.h"

#include <hb-ft.h>
#include <hb-ot.h>
#include <hb.h>

#include <string>
#include <vector>

#include FT_TRUETYPE_TABLES_H

#include "host/fonts/FontServices.h"

namespace pympdf {

namespace {

// The vertical forms the face substitutes for a glyph take the glyph's
// character: vertical text was written with the ordinary characters, so they,
// and not the presentation forms the face may also map to those glyphs, are
// what a reader of the text should find.
void AddVerticalSubstitutes(PymFntInstance& instance) {
  // The copy keeps the characters as the map gave them, so an entry overwritten below cannot
  // change what a later glyph is shaped from.
  const std::vector<char32_t> horizontal = instance.reverse;
  hb_face_t* face = hb_ft_face_create_referenced(instance.face);
  const hb_tag_t features[] = {HB_TAG('v', 'e', 'r', 't'), HB_TAG('v', 'r', 't', '2'), HB_TAG_NONE};
  hb_set_t* lookups = hb_set_create();
  hb_ot_layout_collect_lookups(face, HB_OT_TAG_GSUB, nullptr, nullptr, features, lookups);
  hb_set_t* inputs = hb_set_create();
  for (hb_codepoint_t lookup = HB_SET_VALUE_INVALID; hb_set_next(lookups, &lookup);)
    hb_ot_layout_lookup_collect_glyphs(face, HB_OT_TAG_GSUB, lookup, nullptr, inputs, nullptr,
                                       nullptr);
  hb_set_destroy(lookups);
  hb_face_destroy(face);
  // Each character whose glyph a vertical lookup reads is set alone, which
  // names the substitute whatever the lookup's kind.
  for (hb_codepoint_t glyph = HB_SET_VALUE_INVALID; hb_set_next(inputs, &glyph);) {
    // A glyph without a character cannot be written as text, so there is nothing to shape.
    if (glyph >= horizontal.size() || horizontal[glyph] == 0) continue;
    const char32_t c = horizontal[glyph];
    std::u16string text;
    // HarfBuzz is given UTF-16, so a character above 0xFFFF needs a surrogate pair: 0x20000 gives
    // 0xD840 and 0xDC00.
    if (c > 0xFFFF) {
      text = {static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)),
              static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF))};
    } else {
      text = {static_cast<char16_t>(c)};
    }
    const std::vector<uint32_t> shaped = instance.ShapeVertically(text, "und");
    // Only a single, different glyph is a substitute; an unchanged glyph already has its
    // character.
    if (shaped.size() == 1 && shaped[0] != glyph && shaped[0] < instance.reverse.size())
      instance.reverse[shaped[0]] = c;
  }
  hb_set_destroy(inputs);
}

void BuildReverseMap(PymFntInstance& instance) {
  // Set before the early return, so a face without a character map is not tried again; its empty
  // vector fails the callers' size check.
  instance.reverseBuilt = true;
  if (instance.face == nullptr || instance.charMap == PymFntInstance::CharMap::kNone) return;
  instance.reverse.assign(static_cast<size_t>(instance.face->num_glyphs), 0);
  FT_UInt glyph = 0;
  // FreeType gives the characters in ascending order and ends with glyph 0. The first to reach an
  // entry is thus the lowest: if 0x20 and 0xA0 share a glyph, 0x20 stays.
  for (FT_ULong c = FT_Get_First_Char(instance.face, &glyph); glyph != 0;
       c = FT_Get_Next_Char(instance.face, c, &glyph))
    if (glyph < instance.reverse.size() && instance.reverse[glyph] == 0)
      instance.reverse[glyph] = static_cast<char32_t>(c);
  if (instance.vertical && instance.format == 2) AddVerticalSubstitutes(instance);
}

}  // namespace

int WugGetUnicodeScalarForGlyphIndex(FontHandle instance, uint16_t glyph, char32_t& out) {
  std::lock_guard lock(host::FontServices::Lock());
  if (instance == nullptr || instance->face == nullptr) return 0;
  if (!instance->reverseBuilt) BuildReverseMap(*instance);
  if (glyph >= instance->reverse.size() || instance->reverse[glyph] == 0) return 0;
  out = instance->reverse[glyph];
  return 1;
}

int WugGetUnicodeCharForGlyphIndex(FontHandle instance, uint16_t glyph, uint16_t& out) {
  char32_t c = 0;
  // The character goes to a local first, so out stays untouched when it exceeds 16 bits.
  if (WugGetUnicodeScalarForGlyphIndex(instance, glyph, c) == 0 || c > 0xFFFF) return 0;
  out = static_cast<uint16_t>(c);
  return 1;
}

int WugGetFontCharRange(FontHandle instance, CGlbChar& first, CGlbChar& last,
                        CGlbChar& defaultChar) {
  std::lock_guard lock(host::FontServices::Lock());
  if (instance == nullptr || instance->face == nullptr ||
      instance->charMap == PymFntInstance::CharMap::kNone)
    return 0;
  FT_UInt glyph = 0;
  FT_ULong lowest = FT_Get_First_Char(instance->face, &glyph);
  if (glyph == 0 || lowest > 0xFFFF) return 0;
  FT_ULong highest = lowest;
  // highest trails the walk, so neither the end marker nor the first character above 0xFFFF is
  // stored.
  for (FT_ULong c = lowest; glyph != 0 && c <= 0xFFFF;
       c = FT_Get_Next_Char(instance->face, c, &glyph))
    highest = c;
  uint16_t fallback = 0;
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(instance->face, FT_SFNT_OS2));
  // usDefaultChar exists from table version 2 on; FreeType uses version 0xFFFF for a table it
  // could not load.
  if (os2 != nullptr && os2->version >= 2 && os2->version != 0xFFFF) fallback = os2->usDefaultChar;
  first = CGlbChar(static_cast<uint16_t>(lowest));
  last = CGlbChar(static_cast<uint16_t>(highest));
  defaultChar = CGlbChar(fallback);
  return 1;
}

}  // namespace pympdf
