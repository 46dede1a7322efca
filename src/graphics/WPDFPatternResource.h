#pragma once
// The resource that names a tiling pattern ("/P" and the pattern's object
// number) in the collection of the content stream it fills in. It owns
// the pattern and writes it; no two are ever the same resource, since
// every fill makes a pattern of its own.

#include <memory>

#include "pdf/document/WPDFOwnedObjectResource.h"

namespace pympdf {

class WPDFPattern;

class WPDFPatternResource : public WPDFOwnedObjectResource {
 public:
  WPDFPatternResource(WPDFFileContext* document, std::unique_ptr<WPDFPattern> pattern);

  WPDFPattern* Pattern() const;
};

}  // namespace pympdf
