#pragma once
// The lens effect in force while a shape's colours are written: whether a
// lens is active, its two percentages and how it changes colours. Writers
// that change it push the state before and pop it after.

namespace pympdf {

struct WPDFLensState {
  bool active = false;
  double first = 0.0;  // percent
  double second = 100.0;
  bool gray = false;
  bool invert = false;
  bool tone = false;
};

}  // namespace pympdf
