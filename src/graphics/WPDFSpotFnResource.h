#pragma once
// A spot function the document's halftones share by host name. It never
// appears in a resource dictionary: its name is the reference "n 0 R" a
// halftone writes, and the resource writes the function's object.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "graphics/WPDFSpotFunction.h"
#include "pdf/document/WPDFResource.h"

namespace pympdf {

class WPDFSpotFnResource : public WPDFResource {
 public:
  WPDFSpotFnResource(WPDFFileContext* document, std::u16string_view spotName)
      : WPDFResource(document), spotName_(spotName) {}

  bool WriteEntry(WPDFFile*) override { return true; }
  bool WriteObject(WPDFFile* file) override;
  bool CreateObject() override;
  bool IsSameKind(const WPDFResource& other) const override;
  void AssignName() override;

  WPDFSpotFunction* Function() const { return function_.get(); }

 private:
  std::u16string spotName_;
  uint32_t objectNumber_ = 0;
  std::unique_ptr<WPDFSpotFunction> function_;
};

}  // namespace pympdf
