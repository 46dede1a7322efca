#pragma once
// A named destination: a place on a page that bookmarks and links refer to
// by name. The destinations name tree owns it.

#include <cstdint>
#include <string>

#include "pdf/object/WPDFObject.h"

namespace pympdf {

class WPDFPage;

class WPDFDest : public WPDFObject {
 public:
  WPDFDest(WPDFFileContext* document, uint32_t objectNumber, std::u16string name, WPDFPage* page,
           int32_t x, int32_t y);

  bool WriteBody(WPDFFile* file) override;

  // x and y both -1: made before its place is known.
  bool IsPlaced() const { return x != -1 || y != -1; }

  std::u16string name;
  WPDFPage* page;
  int32_t x;
  int32_t y;
};

}  // namespace pympdf
