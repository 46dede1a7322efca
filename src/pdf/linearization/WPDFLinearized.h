#pragma once
// The linearization parameter dictionary, the first object of a linearized
// file. What it states of the whole file (its length, where the hint stream
// lies, where the first page ends, where the main cross-reference section
// begins) is known only once everything else is written: it is written
// with blank placeholders of ten characters each, whose positions it
// keeps, and patched in place at the end. Offsets are 32-bit, so ten digits
// always fit.

#include <cstdint>

#include "pdf/object/WPDFObject.h"

namespace pympdf {

class WPDFLinearized : public WPDFObject {
 public:
  WPDFLinearized(WPDFFileContext* document, uint32_t objectNumber);

  // What the dictionary states outright: the first page's object number
  // and the number of pages. Set before the object is written.
  void SetPages(uint32_t firstPageObject, uint32_t pageCount);

  bool WriteBody(WPDFFile* file) override;

  struct Values {
    uint32_t fileLength = 0;  // /L
    uint32_t hintOffset = 0;  // /H
    uint32_t hintLength = 0;
    uint32_t firstPageEnd = 0;  // /E
    uint32_t mainXrefFirstEntry = 0;  // /T
  };
  // Writes the values over the placeholders; the file position is left
  // wherever the last patch ended.
  bool Patch(WPDFFile* file, const Values& values) const;

 private:
  uint32_t firstPageObject_ = 0;
  uint32_t pageCount_ = 0;
  // Where each placeholder begins.
  uint32_t lengthAt_ = 0;
  uint32_t hintAt_ = 0;
  uint32_t endAt_ = 0;
  uint32_t xrefAt_ = 0;
};

}  // namespace pympdf
