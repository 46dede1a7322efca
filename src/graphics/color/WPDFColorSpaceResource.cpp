/*
 * Names a colour space after its object number and writes the dictionary entry that pairs the name
 * with a reference to the space.
 */
#include "graphics/color/WPDFColorSpaceResource.h"

#include "pdf/file/WPDFFile.h"
#include "pdf/object/WPDFFileContext.h"
#include "pdf/syntax/PrintfFormat.h"

namespace pympdf {

bool WPDFColorSpaceResource::WriteEntry(WPDFFile* file) {
  if (!WPDFFile::IsSound(file) || !space_) return false;
  bool ok = WriteName(file);
  ok &= file->Write(" ");
  ok &= space_->WriteReference(file);
  return ok & file->Write(" ");
}

bool WPDFColorSpaceResource::IsSameKind(const WPDFResource&) const { return false; }

void WPDFColorSpaceResource::AssignName() {
  if (!Name().empty()) return;
  // Derived classes give this number to the space they make later; 12 yields /CS12.
  if (objectNumber_ == 0) objectNumber_ = Document()->NextObjectNumber();
  const std::string name = FormatText("/CS%i", objectNumber_);
  SetName(std::u16string(name.begin(), name.end()));
}

}  // namespace pympdf
