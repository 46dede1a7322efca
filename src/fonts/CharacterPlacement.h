#pragma once
// The arrays of one character placement of n characters, with the record
// that points into them. They hold n * 3 / 2 + 16 glyphs, so that ligatures
// taken apart and reordered text fit.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "host/fonts/CharacterPlacement.h"

namespace pympdf {

class CharacterPlacement {
 public:
  explicit CharacterPlacement(size_t characterCount);
  CharacterPlacement(const CharacterPlacement&) = delete;
  CharacterPlacement& operator=(const CharacterPlacement&) = delete;

  static size_t CapacityFor(size_t characterCount) { return characterCount * 3 / 2 + 16; }

  // Places the text with the instance in the language of the code page;
  // the glyph ids produced, none without an instance.
  std::span<const uint16_t> Place(FontHandle instance, std::u16string_view text, uint32_t codePage);

  size_t Capacity() const { return glyphs_.size(); }

 private:
  std::vector<uint16_t> glyphs_;
  std::vector<int32_t> advances_;
  GCP_RESULTSW results_;
};

}  // namespace pympdf
