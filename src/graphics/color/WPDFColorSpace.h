#pragma once
// A colour space the export writes as an object of its own (the device
// families need none): its family name, an optional operand text, and the
// object it refers to (a profile, a tint transform), written by the generic
// body as "[/Family operands n g R]". The space does not own that object.

#include <cstdint>
#include <string>
#include <string_view>

#include "pdf/object/WPDFObject.h"

namespace pympdf {

class WPDFColorSpace : public WPDFObject {
 public:
  WPDFColorSpace(WPDFFileContext* document, uint32_t objectNumber, std::string_view classLabel,
                 std::string_view family)
      : WPDFObject(document, objectNumber, 0, classLabel), family_(family) {}

  // Slot 1: the generic array body.
  bool WriteBody(WPDFFile* file) override;
  // Slots 5 and 6: the number of colour components, and the colour kind
  // the image writers take over from the space.
  virtual int32_t GetComponentCount() const = 0;
  virtual int32_t GetColorKind() const = 0;

  bool IsICCBased() const { return family_ == "/ICCBased "; }
  const std::string& Family() const { return family_; }

  std::string extraOperands;  // between the family and the reference
  const WPDFObject* referenced = nullptr;

 private:
  std::string family_;  // with its trailing blank
};

// [/ICCBased n 0 R]: the space of a profile stream.
class WPDFColorSpaceICC : public WPDFColorSpace {
 public:
  WPDFColorSpaceICC(WPDFFileContext* document, uint32_t objectNumber)
      : WPDFColorSpace(document, objectNumber, "WPDFColorSpaceICC", "/ICCBased ") {}
  // The profile's own /N says how many components there are.
  int32_t GetComponentCount() const override { return 1; }
  int32_t GetColorKind() const override { return 3; }
};

}  // namespace pympdf
