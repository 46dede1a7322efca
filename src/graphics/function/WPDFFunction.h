#pragma once
// A PDF function object: its type and its one-input domain, the part every
// function type writes first. The reversed flag belongs to functions that
// run backwards inside a stitching function (which reads it); the types
// themselves say what else they hold and write.

#include <cstdint>
#include <string_view>
#include <vector>

#include "pdf/object/WPDFObject.h"

namespace pympdf {

class WPDFFunction : public WPDFObject {
 public:
  WPDFFunction(WPDFFileContext* document, uint32_t objectNumber, std::string_view classLabel,
               uint32_t functionType)
      : WPDFObject(document, objectNumber, 0, classLabel), functionType_(functionType) {}

  // "/FunctionType n" and "/Domain [lo hi]", each on its line.
  bool WriteHeader(WPDFFile* file) const;

  static void AppendValue(std::vector<double>& list, double value) { list.push_back(value); }

  uint32_t FunctionType() const { return functionType_; }
  double domainLow = 0;
  double domainHigh = 1;
  bool reversed = false;

 private:
  uint32_t functionType_;
};

}  // namespace pympdf
