#pragma once
// An exponential interpolation function, C0 + x^N (C1 - C0), as a
// dictionary object. Reversed, it runs from C1 to C0: the two arrays
// change places when written.

#include <vector>

#include "graphics/function/WPDFFunction.h"

namespace pympdf {

class WPDFFunctionType2 : public WPDFFunction {
 public:
  WPDFFunctionType2(WPDFFileContext* document, uint32_t objectNumber,
                    std::string_view classLabel = "WPDFFunctionType2")
      : WPDFFunction(document, objectNumber, classLabel, 2) {}

  bool BeginObject(WPDFFile* file) override { return BeginDictionaryObject(file); }
  bool EndObject(WPDFFile* file) override { return EndDictionaryObject(file); }
  bool WriteBody(WPDFFile* file) override;

  void AddCoefficient(double value, bool toC0) { AppendValue(toC0 ? c0 : c1, value); }

  std::vector<double> c0;
  std::vector<double> c1;
  double exponent = 1.0;
};

}  // namespace pympdf
