/*
 * Makes a PostScript stream into a named resource of a collection: the stream is finished and
 * parked first, then handed to its resource.
 */
#include "graphics/image/WPDFPSStreamResource.h"

#include "graphics/image/WPDFPSStream.h"
#include "pdf/document/WPDFResources.h"

namespace pympdf {

WPDFPSStreamResource::WPDFPSStreamResource(WPDFFileContext* document,
                                           std::unique_ptr<WPDFPSStream> stream)
    : WPDFOwnedObjectResource(document, std::move(stream), "/PS") {}

// The cast needs no check because the constructor accepts only this stream type.
WPDFPSStream* WPDFPSStreamResource::Stream() const { return static_cast<WPDFPSStream*>(Object()); }

WPDFPSStreamResource* WPDFResources::AddPostScript(std::unique_ptr<WPDFPSStream> stream) {
  // Parking is tried only after finishing succeeds.
  if (stream == nullptr || !stream->FinishData() || !stream->Park()) return nullptr;
  return static_cast<WPDFPSStreamResource*>(
      AddResource(Category::PostScriptForms,
                  std::make_unique<WPDFPSStreamResource>(document_, std::move(stream))));
}

}  // namespace pympdf
