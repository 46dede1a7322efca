#pragma once
// The resource that names a PostScript form ("/PS" and the stream's object
// number) in the /XObject dictionary of the content stream that paints it.
// It owns the stream and writes it with the collection's objects. Every
// placement has its own, even of equal EPS data: two are never one entry.

#include <memory>

#include "pdf/document/WPDFOwnedObjectResource.h"

namespace pympdf {

class WPDFPSStream;

class WPDFPSStreamResource : public WPDFOwnedObjectResource {
 public:
  WPDFPSStreamResource(WPDFFileContext* document, std::unique_ptr<WPDFPSStream> stream);

  WPDFPSStream* Stream() const;
};

}  // namespace pympdf
