#pragma once
// An object whose whole body, "<<" and ">>" included, is written by a
// function of the document writer (the catalog, the name-tree roots).

#include <functional>
#include <utility>

#include "pdf/object/WPDFObject.h"

namespace pympdf {

class WPDFWriteRedirectObject : public WPDFObject {
 public:
  using WriteCallback = std::function<bool(WPDFFile* file)>;

  WPDFWriteRedirectObject(WPDFFileContext* document, uint32_t objectNumber, uint32_t generation,
                          std::string_view classLabel, WriteCallback callback)
      : WPDFObject(document, objectNumber, generation, classLabel),
        callback_(std::move(callback)) {}

  bool WriteBody(WPDFFile* file) override { return callback_ && callback_(file); }

 private:
  WriteCallback callback_;
};

}  // namespace pympdf
