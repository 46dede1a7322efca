#pragma once
// An object whose whole body, "<<" and ">>" included, is written by a
// function of the document writer (the catalog, the name-tree roots).

#include "pdf/object/WPDFObject.h"

namespace pympdf {

class WPDFWriteRedirectObject : public WPDFObject {
 public:
  using WriteCallback = bool (*)(WPDFDocument* document, WPDFFile* file);

  WPDFWriteRedirectObject(WPDFDocument* document, uint32_t objectNumber, uint32_t generation,
                          std::string_view classLabel, WriteCallback callback)
      : WPDFObject(document, objectNumber, generation, classLabel), callback_(callback) {}

  bool WriteBody(WPDFFile* file) override {
    return Document() != nullptr && callback_ != nullptr && callback_(Document(), file);
  }

 private:
  WriteCallback callback_;
};

}  // namespace pympdf
