/*
 * Runs character placement into arrays sized once by the constructor, which also points the result
 * record at them. Place reuses those arrays, so each call overwrites the glyphs of the one before.
 */
#include "fonts/CharacterPlacement.h"

#include <algorithm>

#include "host/fonts/CGlbLang.h"

namespace pympdf {

CharacterPlacement::CharacterPlacement(size_t characterCount)
    : glyphs_(CapacityFor(characterCount)), advances_(CapacityFor(characterCount)) {
  results_.glyphs = glyphs_;
  results_.advances = advances_;
}

std::span<const uint16_t> CharacterPlacement::Place(FontHandle instance, std::u16string_view text,
                                                    uint32_t codePage) {
  if (instance == nullptr) return {};
  CGlbLang language;
  language.SetFromCodePage(codePage);
  results_.glyphCount = 0;
  const uint32_t count = GQivGetCharacterPlacement(instance, text, results_, language);
  // The returned view is cut to the array's size, whatever count is reported.
  return std::span<const uint16_t>(glyphs_).first(std::min<size_t>(count, glyphs_.size()));
}

}  // namespace pympdf
