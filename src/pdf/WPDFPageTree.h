#pragma once
// Placeholder until the page tree is built.

#include "pdf/WPDFObject.h"

namespace pympdf {

class WPDFPageTree : public WPDFObject {
 public:
  using WPDFObject::WPDFObject;
};

}  // namespace pympdf
