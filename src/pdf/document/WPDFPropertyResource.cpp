/*
 * Ties a name in a content stream's /Properties to a layer's group. The group's object number is
 * both the duplicate key and the source of the name: group 12 is named /Pr12 whichever collection
 * lists it.
 */
#include "pdf/document/WPDFPropertyResource.h"

#include "host/text/ZuvString.h"
#include "pdf/document/WPDFProperty.h"
#include "pdf/file/WPDFFile.h"
#include "pdf/syntax/PrintfFormat.h"

namespace pympdf {

bool WPDFPropertyResource::WriteEntry(WPDFFile* file) {
  return WriteName(file) & file->Write(" ") & group_.WriteReference(file);
}

bool WPDFPropertyResource::IsSameKind(const WPDFResource& other) const {
  const auto* property = dynamic_cast<const WPDFPropertyResource*>(&other);
  return property != nullptr && property->group_.ObjectNumber() == group_.ObjectNumber();
}

void WPDFPropertyResource::AssignName() {
  if (Name().empty()) SetName(ZuvPlatform::Widen(FormatText("/Pr%i", group_.ObjectNumber())));
}

}  // namespace pympdf
