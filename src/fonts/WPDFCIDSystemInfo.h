#pragma once
// The CIDSystemInfo dictionary of a CID font: the Adobe-Identity-0
// character collection, since the CIDs are the face's own glyph ids. Its
// strings are encrypted with this object's key, as every string of an
// indirect object.

#include <cstdint>

#include "pdf/object/WPDFObject.h"

namespace pympdf {

class WPDFCIDSystemInfo : public WPDFObject {
 public:
  WPDFCIDSystemInfo(WPDFFileContext* document, uint32_t objectNumber);

  bool WriteBody(WPDFFile* file) override;
  bool BeginObject(WPDFFile* file) override { return BeginDictionaryObject(file); }
  bool EndObject(WPDFFile* file) override { return EndDictionaryObject(file); }
};

}  // namespace pympdf
