#pragma once
// The ToUnicode CMap of a composite font, so that readers can extract and
// search its text: each written glyph id, a two-byte code, maps to the
// character the face gives it (two UTF-16 units for a character beyond
// the Basic Multilingual Plane). Glyphs without a character are left out,
// so a reader falls back on its own guess rather than on U+0000; the
// entries come in blocks of at most 100, the most a bfchar block may
// hold. The map is made when the stream is written, from the written glyph
// set as it stands then; it carries no filter.

#include <cstdint>

#include "pdf/object/WPDFStream.h"

namespace pympdf {

class WPDFType0Font;

class PDFType0ToUnicodeMap : public WPDFStream {
 public:
  static constexpr size_t kMaxBlockEntries = 100;

  PDFType0ToUnicodeMap(WPDFFileContext* document, uint32_t objectNumber, WPDFType0Font* font);

  // Makes the map, then begins the object; false when the face could not
  // be asked, in which case the map names no character.
  bool BeginObject(WPDFFile* file) override;

 private:
  WPDFType0Font* font_;
};

}  // namespace pympdf
