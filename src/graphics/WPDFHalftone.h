#pragma once
// A type 1 halftone screen: frequency, angle and, when the screen names one,
// a spot function. It is made without an object number; the graphics state
// that carries it numbers it when the state makes its object, and writes it
// after the state.

#include <cstdint>

#include "pdf/object/WPDFObject.h"

namespace pympdf {

class WPDFSpotFnResource;

class WPDFHalftone : public WPDFObject {
 public:
  WPDFHalftone(WPDFFileContext* document, uint32_t generation, uint32_t frequency, double angle,
               WPDFSpotFnResource* spotFunction);

  bool WriteBody(WPDFFile* file) override;
  void Number(uint32_t objectNumber) { SetObjectNumber(objectNumber); }

  // The same screen: an angle that is not a number never agrees.
  bool SameScreen(const WPDFHalftone& other) const;

 private:
  uint32_t type_ = 1;
  uint32_t frequency_;
  double angle_;
  bool accurateScreens_ = false;
  WPDFSpotFnResource* spotFunction_;  // not owned
};

}  // namespace pympdf
