#pragma once
// A Separation colour space: one ink by name ("All" for the registration
// colour, which marks every plate), its alternate space by the alternate
// colour's model, and its tint transform: [/Separation /Name /DeviceCMYK
// n 0 R]. A Lab alternate names the document's Lab space.

#include <string>

#include "graphics/color/WPDFColorSpace.h"
#include "pympdf/ColorSpec.h"

namespace pympdf {

class WPDFColorSpaceSep : public WPDFColorSpace {
 public:
  WPDFColorSpaceSep(WPDFFileContext* document, uint32_t objectNumber)
      : WPDFColorSpace(document, objectNumber, "WPDFColorSpaceSep", "/Separation ") {}

  // False for an alternate of no model a Separation names; the array is
  // written all the same.
  bool WriteBody(WPDFFile* file) override;
  int32_t GetComponentCount() const override { return 1; }
  int32_t GetColorKind() const override { return 3; }

  void SetColor(const CLR_COLORSPEC& color);
  // labSpace: the document's Lab space, for a Lab alternate.
  void SetAlternate(const CLR_COLORSPEC& alternate, const WPDFObject* labSpace) {
    alternate_ = alternate;
    labSpace_ = labSpace;
  }
  const std::u16string& ColorantName() const { return name_; }

 private:
  CLR_COLORSPEC color_;
  CLR_COLORSPEC alternate_;
  const WPDFObject* labSpace_ = nullptr;
  std::u16string name_;
};

}  // namespace pympdf
