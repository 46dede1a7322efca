#pragma once
// A stitching function over sub-functions it owns, with the bounds between
// them. Each piece's /Encode runs it backwards when its reversed flag
// differs from the stitching function's direction. Written unless
// linearizing, the sub-functions follow its own object.

#include <memory>
#include <vector>

#include "graphics/function/WPDFFunction.h"

namespace pympdf {

class WPDFFunctionType3 : public WPDFFunction {
 public:
  WPDFFunctionType3(WPDFFileContext* document, uint32_t objectNumber)
      : WPDFFunction(document, objectNumber, "WPDFFunctionType3", 3) {}

  bool BeginObject(WPDFFile* file) override { return BeginDictionaryObject(file); }
  bool WriteBody(WPDFFile* file) override;
  bool EndObject(WPDFFile* file) override;

  // A sub-function with the number of one listed already is dropped. In
  // front, a bound b goes in front as 1 - b; a bound of 0 adds none.
  bool AddFunction(std::unique_ptr<WPDFFunction> function, double bound, bool inFront);

  const std::vector<std::unique_ptr<WPDFFunction>>& Functions() const { return functions_; }
  const std::vector<double>& Bounds() const { return bounds_; }
  uint32_t direction = 0;  // 0 or 1

 private:
  std::vector<std::unique_ptr<WPDFFunction>> functions_;
  std::vector<double> bounds_;
};

}  // namespace pympdf
