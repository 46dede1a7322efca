#pragma once
// The CIDSet stream of a CID font's descriptor: one bit per CID up to the
// largest written glyph, most significant bit first (0x80 of the first
// byte is CID 0), set for every written glyph. PDF/A-1b and PDF/X-4 ask
// for it. The bitmap is made when the stream is written, from the written
// glyph set as it stands then; it carries no filter.

#include <cstdint>

#include "pdf/object/WPDFStream.h"

namespace pympdf {

class WPDFType0Font;

class WPDFCIDSet : public WPDFStream {
 public:
  WPDFCIDSet(WPDFFileContext* document, uint32_t objectNumber, WPDFType0Font* font);

  // Makes the bitmap, then begins the object.
  bool BeginObject(WPDFFile* file) override;

 private:
  WPDFType0Font* font_;
};

}  // namespace pympdf
