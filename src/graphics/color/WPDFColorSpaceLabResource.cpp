/*
 * Makes the Lab space under the resource's own number and writes it, except while linearizing,
 * when WriteObject succeeds without output.
 */
#include "graphics/color/WPDFColorSpaceLabResource.h"

#include <typeinfo>

#include "graphics/color/WPDFColorSpaceLab.h"
#include "pdf/object/WPDFFileContext.h"

namespace pympdf {

bool WPDFColorSpaceLabResource::WriteObject(WPDFFile* file) {
  if (Document()->IsLinearizing()) return true;
  return Space() != nullptr && Space()->WriteIndirectObject(file);
}

bool WPDFColorSpaceLabResource::CreateObject() {
  SetSpace(std::make_unique<WPDFColorSpaceLab>(Document(), ObjectNumber()));
  return true;
}

bool WPDFColorSpaceLabResource::IsSameKind(const WPDFResource& other) const {
  // Exact dynamic types are compared; no colour values take part.
  return typeid(other) == typeid(*this);
}

}  // namespace pympdf
