#pragma once
// What a content stream may ask of the document writer beyond what every
// object may: the page being drawn and the fill rule the host set on the
// port. The document writer implements it; tests bring a small one of
// their own. Like the object's context, it is never null. A content
// context makes the content of a page as a content-stream writer of its
// own.

#include <cstdint>
#include <memory>
#include <string_view>

#include "pdf/object/WPDFFileContext.h"

namespace pympdf {

class WPDFPage;

class WPDFContentContext : public WPDFFileContext {
 public:
  // A WPDFMarkingContext of this context.
  std::unique_ptr<WPDFStream> MakeContentStream(uint32_t objectNumber, uint32_t generation,
                                                WPDFResources* resources, const tagRECT& box,
                                                std::string_view classLabel) final;

  // The page the host draws now; null between pages.
  virtual WPDFPage* CurrentPage() const = 0;
  // The port's fill rule for the shapes drawn now: kFillModeEvenOdd or
  // kFillModeNonzero; 0 while no port is open.
  virtual int32_t FillMode() const = 0;
};

}  // namespace pympdf
