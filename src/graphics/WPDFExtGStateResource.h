#pragma once
// A graphics state named "/GSn" in a resource dictionary. Equal states
// (same flags, same values of the set groups, the same screen) share one
// resource; a transparency state never does, since its callers set its
// opacities after the collection answered it. The resource owns the state,
// its halftone and its soft mask, and numbers and writes all three.

#include <cstdint>
#include <memory>

#include "graphics/WPDFExtGState.h"
#include "graphics/WPDFHalftone.h"
#include "pdf/document/WPDFResource.h"

namespace pympdf {

class WPDFExtGStateResource : public WPDFResource {
 public:
  WPDFExtGStateResource(WPDFFileContext* document, const ExtGStateValues& values,
                        std::unique_ptr<WPDFHalftone> halftone,
                        std::unique_ptr<WPDFObject> softMask = nullptr);
  ~WPDFExtGStateResource() override;

  bool WriteEntry(WPDFFile* file) override;
  bool WriteObject(WPDFFile* file) override;
  bool CreateObject() override;
  bool IsSameKind(const WPDFResource& other) const override;
  void AssignName() override;

  WPDFExtGState* State() const { return state_.get(); }
  WPDFHalftone* Halftone() const { return halftone_.get(); }

 private:
  ExtGStateValues values_;
  uint32_t objectNumber_ = 0;
  std::unique_ptr<WPDFHalftone> halftone_;
  std::unique_ptr<WPDFObject> softMask_;
  std::unique_ptr<WPDFExtGState> state_;
};

}  // namespace pympdf
