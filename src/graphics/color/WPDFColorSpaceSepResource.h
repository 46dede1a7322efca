#pragma once
// The Separation space of one ink (or of the registration colour) and its
// tint transform, both owned. Two resources of the same ink are one,
// whatever the tints drawn in it. The alternate colour starts as the ink's
// CMYK colour; each alternate given later replaces it, the last one
// reaching the file, and one of a model a Separation cannot name is
// turned into CMYK, so the space always has a usable alternate.

#include <memory>

#include "graphics/color/WPDFColorSpaceResource.h"
#include "graphics/color/WPDFColorSpaceSep.h"
#include "graphics/color/WPDFTransformFunc.h"

namespace pympdf {

class WPDFContentContext;
class WPDFResources;

class WPDFColorSpaceSepResource : public WPDFColorSpaceResource {
 public:
  WPDFColorSpaceSepResource(WPDFContentContext* document, const CLR_COLORSPEC& color);
  ~WPDFColorSpaceSepResource() override;

  bool WriteObject(WPDFFile* file) override;
  // The space with this resource's number, the tint transform with the next.
  bool CreateObject() override;
  bool IsSameKind(const WPDFResource& other) const override;

  // collection: where a Lab alternate's space is listed too; the
  // document's collection owns that space.
  void SetAlternate(const CLR_COLORSPEC& alternate, WPDFResources& collection);

  const CLR_COLORSPEC& Color() const { return color_; }
  const CLR_COLORSPEC& Alternate() const { return alternate_; }
  WPDFTransformFunc* TintTransform() const { return function_.get(); }

 private:
  WPDFColorSpaceSep* Separation() const { return static_cast<WPDFColorSpaceSep*>(Space()); }

  WPDFContentContext* context_;
  CLR_COLORSPEC color_;
  CLR_COLORSPEC alternate_;
  const WPDFObject* labSpace_ = nullptr;
  std::unique_ptr<WPDFTransformFunc> function_;
};

}  // namespace pympdf
