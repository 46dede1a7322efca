#pragma once
// The /W array of a composite font: the widths of its written glyphs, as
// ranges "first last width" where three or more consecutive glyphs share a
// width, and as groups "first [ w1 w2 ... ]" of consecutive glyphs
// otherwise. Ids and widths are 16-bit values, as the glyph ids of a face
// are. A line is broken before a number only once it holds more than 65
// characters, which keeps the array readable without a line-length limit
// on any one entry. A font without written glyphs gets an empty array.

#include <cstdint>

#include "pdf/object/WPDFObject.h"

namespace pympdf {

class WPDFType0Font;

class WPDFCIDWidths : public WPDFObject {
 public:
  WPDFCIDWidths(WPDFFileContext* document, uint32_t objectNumber, WPDFType0Font* font);

  bool WriteBody(WPDFFile* file) override;

 private:
  WPDFType0Font* font_;
};

}  // namespace pympdf
