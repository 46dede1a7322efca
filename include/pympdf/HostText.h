#pragma once
// The records of the text escapes: the current object whose text follows,
// the style of a run of text, and the characters of a run. They keep the
// host's memory layout, so the offsets of their fields are fixed.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "pympdf/CGlbChar.h"
#include "pympdf/DisplayAttributes.h"
#include "pympdf/GlyphCluster.h"
#include "pympdf/HostTypes.h"
#include "pympdf/ObjectProperties.h"

namespace pympdf {

// The data of the current-object escape.
struct CurrentObjectRecord {
  uint64_t unused = 0;
  const DISPATTRIB* attributes = nullptr;  // the text's fill, outline and lens
  const tagRECT* bounds = nullptr;
  // The text's own matrix, when the host sets text in a space of its own;
  // may be null.
  const MATRIX* hostTextMatrix = nullptr;
  const MATRIX* matrix = nullptr;  // the object's; null: the identity
};

// The data of the text-style escape: the font of the text that follows.
struct TextStyleRecord {
  const OBJECT_PROP* properties = nullptr;  // carries the run's hyperlink
  int32_t face = -1;  // the host's face id
  uint32_t style = 64;  // FONTSTYLE: 64 normal, 128 italic, 4096 bold, 8192 bold italic
  int32_t size = 0;  // host units (1/254000 inch)
  int32_t angle = 0;  // millionths of a degree, counter-clockwise
  uint8_t reserved[48] = {};
  // The OpenType feature settings of the text, in the host's order.
  std::vector<std::pair<int32_t, int32_t>> features;
};

// The data of the add-text escape: the characters of a run with their
// positions (one a character, host units, in the object's space) and, for
// shaped text whose characters arrive as glyph ids, the glyph clusters
// that tell which characters made them.
struct TextRunRecord {
  std::vector<CGlbChar> characters;
  uint8_t reserved1[24] = {};
  const tagPOINT* positions = nullptr;
  uint8_t reserved2[40] = {};
  std::vector<std::shared_ptr<IZuvGlyphCluster>> clusters;
};

static_assert(offsetof(TextStyleRecord, face) == 8 && offsetof(TextStyleRecord, angle) == 20 &&
              offsetof(TextStyleRecord, features) == 72);
static_assert(offsetof(TextRunRecord, positions) == 48 && offsetof(TextRunRecord, clusters) == 96);

}  // namespace pympdf
