#pragma once
// The resource that names a PostScript form ("/PS" and the stream's object
// number) in the /XObject dictionary of the content stream that paints it.
// It owns the stream and writes it with the collection's objects. Every
// placement has its own, even of equal EPS data: two are never one entry.

#include <memory>

#include "pdf/document/WPDFResource.h"

namespace pympdf {

class WPDFPSStream;

class WPDFPSStreamResource : public WPDFResource {
 public:
  WPDFPSStreamResource(WPDFFileContext* document, std::unique_ptr<WPDFPSStream> stream);
  ~WPDFPSStreamResource() override;

  bool WriteEntry(WPDFFile* file) override;
  // The stream, unless linearizing.
  bool WriteObject(WPDFFile* file) override;
  bool IsSameKind(const WPDFResource&) const override { return false; }
  void AssignName() override;

  WPDFPSStream* Stream() const { return stream_.get(); }

 private:
  std::unique_ptr<WPDFPSStream> stream_;
};

}  // namespace pympdf
