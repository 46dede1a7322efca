/*
 * Turns the font's written glyphs into a bitmap and puts it into the stream before the base class
 * begins the object.
 */
#include "fonts/WPDFCIDSet.h"

#include <vector>

#include "fonts/WPDFType0Font.h"

namespace pympdf {

WPDFCIDSet::WPDFCIDSet(WPDFFileContext* document, uint32_t objectNumber, WPDFType0Font* font)
    : WPDFStream(document, objectNumber, 0, "WPDFCIDSet"), font_(font) {}

bool WPDFCIDSet::BeginObject(WPDFFile* file) {
  bool ok = PrepareData();
  const std::set<uint32_t>& glyphs = font_->WrittenGlyphs();
  // No written glyph: an empty set, which names no CID.
  std::vector<uint8_t> bitmap(glyphs.empty() ? 0 : *glyphs.rbegin() / 8 + 1, 0);
  // Glyphs 0, 3 and 10 need 10 / 8 + 1 = 2 bytes, which become 0x90 0x20.
  for (const uint32_t glyph : glyphs)
    bitmap[glyph / 8] |= static_cast<uint8_t>(0x80 >> (glyph % 8));
  ok &= Write(bitmap.data(), static_cast<uint32_t>(bitmap.size()));
  return WPDFStream::BeginObject(file) & ok;
}

}  // namespace pympdf
