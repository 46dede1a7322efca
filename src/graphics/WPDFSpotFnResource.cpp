/*
 * Holds the spot function of one host name and gives out its reference text as the resource name.
 * Naming and creation share one object number, drawn by whichever runs first. WriteObject fails
 * until CreateObject has made the function.
 */
#include "graphics/WPDFSpotFnResource.h"

#include <typeinfo>

#include "host/text/ZuvString.h"
#include "pdf/document/WPDFResources.h"
#include "pdf/file/WPDFFile.h"
#include "pdf/object/WPDFFileContext.h"
#include "pdf/syntax/PrintfFormat.h"

namespace pympdf {

bool WPDFSpotFnResource::WriteObject(WPDFFile* file) {
  if (!function_ || !WPDFFile::IsSound(file)) return false;
  if (Document()->IsLinearizing()) return true;
  return function_->WriteIndirectObject(file);
}

bool WPDFSpotFnResource::CreateObject() {
  if (objectNumber_ == 0) objectNumber_ = Document()->NextObjectNumber();
  function_ = std::make_unique<WPDFSpotFunction>(Document(), objectNumber_, 0, spotName_);
  return true;
}

bool WPDFSpotFnResource::IsSameKind(const WPDFResource& other) const {
  // The exact type is compared first, which is what makes the unchecked downcast valid.
  return typeid(other) == typeid(*this) &&
         static_cast<const WPDFSpotFnResource&>(other).spotName_ == spotName_;
}

void WPDFSpotFnResource::AssignName() {
  if (!Name().empty()) return;
  if (objectNumber_ == 0) objectNumber_ = Document()->NextObjectNumber();
  // Object number 12 gives "12 0 R"; the generation must stay the 0 that CreateObject passes.
  SetName(ZuvPlatform::Widen(FormatText("%i %i R", objectNumber_, 0)));
}

WPDFSpotFnResource* WPDFResources::AddSpotFunction(std::u16string_view spotName) {
  return static_cast<WPDFSpotFnResource*>(AddDocumentResource(
      Category::SpotFunctions, std::make_unique<WPDFSpotFnResource>(document_, spotName)));
}

}  // namespace pympdf
