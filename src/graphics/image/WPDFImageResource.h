#pragma once
// The resource that names an image XObject ("/Im" and the image's object
// number) in the collection of the content stream that paints it. It owns
// the image and writes it; images are never shared, so two resources are
// never one entry, even for equal pixels.

#include <memory>

#include "pdf/document/WPDFResource.h"

namespace pympdf {

class WPDFImage;

class WPDFImageResource : public WPDFResource {
 public:
  WPDFImageResource(WPDFFileContext* document, std::unique_ptr<WPDFImage> image);
  ~WPDFImageResource() override;

  bool WriteEntry(WPDFFile* file) override;
  // The image, unless linearizing (the linearized writer places it).
  bool WriteObject(WPDFFile* file) override;
  bool IsSameKind(const WPDFResource& other) const override;
  void AssignName() override;

  WPDFImage* Image() const { return image_.get(); }

 private:
  std::unique_ptr<WPDFImage> image_;
};

}  // namespace pympdf
