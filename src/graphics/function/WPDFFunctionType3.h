#pragma once
// A stitching function over sub-functions it owns, with the bounds between
// them. Each piece's /Encode runs it backwards when its reversed flag
// differs from the stitching function's direction. Written unless
// linearizing, the sub-functions follow its own object.

#include <memory>
#include <optional>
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
  // front, a bound b goes in front as 1 - b. A stitching function of k
  // pieces has k - 1 bounds: the piece that starts the domain adds none.
  bool AddFunction(std::unique_ptr<WPDFFunction> function, std::optional<double> bound,
                   bool inFront);

  const std::vector<std::unique_ptr<WPDFFunction>>& Functions() const { return functions_; }
  const std::vector<double>& Bounds() const { return bounds_; }
  uint32_t direction = 0;  // 0 or 1

 private:
  std::vector<std::unique_ptr<WPDFFunction>> functions_;
  std::vector<double> bounds_;
};

}  // namespace pympdf
