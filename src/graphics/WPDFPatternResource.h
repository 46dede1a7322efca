#pragma once
// The resource that names a tiling pattern ("/P" and the pattern's object
// number) in the collection of the content stream it fills in. It owns
// the pattern and writes it; no two are ever the same resource, since
// every fill makes a pattern of its own.

#include <memory>

#include "pdf/document/WPDFResource.h"

namespace pympdf {

class WPDFPattern;

class WPDFPatternResource : public WPDFResource {
 public:
  WPDFPatternResource(WPDFFileContext* document, std::unique_ptr<WPDFPattern> pattern);
  ~WPDFPatternResource() override;

  bool WriteEntry(WPDFFile* file) override;
  // The pattern and its objects, unless linearizing.
  bool WriteObject(WPDFFile* file) override;
  bool IsSameKind(const WPDFResource&) const override { return false; }
  void AssignName() override;

  WPDFPattern* Pattern() const { return pattern_.get(); }

 private:
  std::unique_ptr<WPDFPattern> pattern_;
};

}  // namespace pympdf
