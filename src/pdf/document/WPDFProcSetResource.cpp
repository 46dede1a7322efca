/*
 * Writes a procedure set as its bare name, with no object behind it, and takes two as equal when
 * their names match.
 */
#include "pdf/document/WPDFProcSetResource.h"

namespace pympdf {

bool WPDFProcSetResource::WriteEntry(WPDFFile* file) { return WriteName(file); }

bool WPDFProcSetResource::IsSameKind(const WPDFResource& other) const {
  const auto* procSet = dynamic_cast<const WPDFProcSetResource*>(&other);
  return procSet != nullptr && procSet->procSetName_ == procSetName_;
}

void WPDFProcSetResource::AssignName() {
  if (Name().empty()) SetName(procSetName_);
}

}  // namespace pympdf
