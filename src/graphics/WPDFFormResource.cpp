/*
 * Lists a form in a resource collection under a name made from its object number. Whichever
 * constructor runs, form_ is the pointer the methods read, and owned_ is set only when this
 * resource must also write the form.
 */
#include "graphics/WPDFFormResource.h"

#include "graphics/WPDFForm.h"
#include "host/text/ZuvString.h"
#include "pdf/file/WPDFFile.h"
#include "pdf/syntax/PrintfFormat.h"

namespace pympdf {

// Members initialise in declaration order, so owned_ must stay declared before form_ for
// owned_.get() to return the moved form.
WPDFFormResource::WPDFFormResource(WPDFFileContext* document, std::unique_ptr<WPDFForm> form)
    : WPDFResource(document), owned_(std::move(form)), form_(owned_.get()) {}

WPDFFormResource::WPDFFormResource(WPDFFileContext* document, WPDFForm& form)
    : WPDFResource(document), form_(&form) {}

// Defined here because unique_ptr needs the complete WPDFForm, which the header only forward
// declares.
WPDFFormResource::~WPDFFormResource() = default;

bool WPDFFormResource::WriteEntry(WPDFFile* file) {
  if (form_ == nullptr || !WPDFFile::IsSound(file)) return false;
  return WriteName(file) & file->Write(" ") & form_->WriteReference(file) & file->Write(" ");
}

bool WPDFFormResource::WriteObject(WPDFFile* file) {
  if (form_ == nullptr || !WPDFFile::IsSound(file)) return false;
  if (!owned_ || Document()->IsLinearizing()) return true;
  return form_->WriteIndirectObject(file);
}

bool WPDFFormResource::IsSameKind(const WPDFResource& other) const {
  const auto* form = dynamic_cast<const WPDFFormResource*>(&other);
  return form != nullptr && form->form_ != nullptr && form_ != nullptr &&
         form->form_->ObjectNumber() == form_->ObjectNumber();
}

void WPDFFormResource::AssignName() {
  // A name already given is kept; form 12 without one becomes "/Fm12".
  if (form_ != nullptr && Name().empty())
    SetName(ZuvPlatform::Widen(FormatText("/Fm%i", form_->ObjectNumber())));
}

}  // namespace pympdf
