/*
 * Writes a CMap that leads from glyph ids back to characters. BeginObject first puts the head into
 * the stream, then asks the face for the character of each written glyph, and writes the pairs in
 * blocks before the tail. The base class begins the object last, when the content is complete.
 */
#include "fonts/PDFType0ToUnicodeMap.h"

#include <algorithm>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "fonts/WPDFType0Font.h"
#include "host/fonts/CharacterMap.h"

namespace pympdf {

namespace {

// The head, piece by piece as readers of such maps have always seen it.
constexpr std::string_view kHead[] = {
    "/CIDInit /ProcSet findresource begin\r\n12 dict begin\r\n",
    "begincmap\r\n",
    "CIDSystemInfo\r\n<< /Registry (Adobe)\r\n/Ordering (UCS) /Supplement 0 >> def\r\n",
    "/CMapName /Adobe-Identity-UCS def\r\n",
    "/CMapType 2 def\r\n",
    "1 begincodespacerange\r\n<0000> <FFFF>\r\nendcodespacerange\r\n",
};

}  // namespace

// The font is borrowed, so it must still exist when BeginObject runs.
PDFType0ToUnicodeMap::PDFType0ToUnicodeMap(WPDFFileContext* document, uint32_t objectNumber,
                                           WPDFType0Font* font)
    : WPDFStream(document, objectNumber, 0, "WPDFType0Font"), font_(font) {}

bool PDFType0ToUnicodeMap::BeginObject(WPDFFile* file) {
  bool ok = PrepareData();
  for (const std::string_view piece : kHead) ok &= Write(piece);

  std::vector<std::pair<uint16_t, char32_t>> entries;
  const FontHandle handle = font_->OpenFontHandle(1000);
  const bool asked = handle != nullptr;
  if (asked) {
    for (const uint32_t glyph : font_->WrittenGlyphs()) {
      char32_t character = 0;
      const auto id = static_cast<uint16_t>(glyph);
      // Failed lookups, U+0000 and values above U+10FFFF make no entry.
      if (WugGetUnicodeScalarForGlyphIndex(handle, id, character) != 0 && character != 0 &&
          character <= 0x10FFFF)
        entries.emplace_back(id, character);
    }
  }
  font_->ReleaseFontHandle();

  // 250 entries give blocks of 100, 100 and 50; without entries no block is written.
  for (size_t start = 0; start < entries.size(); start += kMaxBlockEntries) {
    const size_t end = std::min(entries.size(), start + kMaxBlockEntries);
    ok &= Printf("%i beginbfchar\r\n", static_cast<int32_t>(end - start));
    for (size_t i = start; i < end; ++i) {
      const auto [glyph, character] = entries[i];
      if (character > 0xFFFF) {
        // U+1F600 leaves the offset F600, whose upper part 3D gives d83d and whose low ten bits
        // 200 give de00.
        const char32_t offset = character - 0x10000;
        ok &= Printf("<%04x> <%04x%04x>\r\n", glyph, 0xD800 + (offset >> 10),
                     0xDC00 + (offset & 0x3FF));
      } else {
        ok &= Printf("<%04x> <%04x>\r\n", glyph, static_cast<uint32_t>(character));
      }
    }
    ok &= Write("endbfchar\r\n");
  }
  ok &= Write("endcmap ");
  ok &= Write("CMapName currentdict /CMap defineresource pop end end\r\n");
  // Single & operators let the base class begin the object even after an earlier failure.
  return WPDFStream::BeginObject(file) & ok & asked;
}

}  // namespace pympdf
