#pragma once
// The resource that names a form XObject ("/Fm" and the form's object
// number) in the collection of a content stream that paints it. It either
// owns the form, and then destroys and writes it, or only names a form
// owned elsewhere (a symbol, owned once by the document's collection). Two
// resources of the same form are one entry.

#include <memory>

#include "pdf/document/WPDFResource.h"

namespace pympdf {

class WPDFForm;

class WPDFFormResource : public WPDFResource {
 public:
  // Owns the form.
  WPDFFormResource(WPDFFileContext* document, std::unique_ptr<WPDFForm> form);
  // Names a form owned elsewhere.
  WPDFFormResource(WPDFFileContext* document, WPDFForm& form);
  ~WPDFFormResource() override;

  bool WriteEntry(WPDFFile* file) override;
  // The owned form and its objects, unless linearizing; nothing for a form
  // owned elsewhere.
  bool WriteObject(WPDFFile* file) override;
  bool IsSameKind(const WPDFResource& other) const override;
  void AssignName() override;

  WPDFForm* Form() const { return form_; }
  const void* SharedGroupKey() const override { return form_; }

 private:
  std::unique_ptr<WPDFForm> owned_;
  WPDFForm* form_;
};

}  // namespace pympdf
