/*
 * Names an owned object in a resource dictionary and writes that object itself. Both writers fail
 * when there is no object or the file is not sound.
 */
#include "pdf/document/WPDFOwnedObjectResource.h"

#include <string>

#include "host/text/ZuvString.h"
#include "pdf/file/WPDFFile.h"
#include "pdf/syntax/PrintfFormat.h"

namespace pympdf {

bool WPDFOwnedObjectResource::WriteEntry(WPDFFile* file) {
  if (!object_ || !WPDFFile::IsSound(file)) return false;
  return WriteName(file) & file->Write(" ") & object_->WriteReference(file) & file->Write(" ");
}

bool WPDFOwnedObjectResource::WriteObject(WPDFFile* file) {
  if (!object_ || !WPDFFile::IsSound(file)) return false;
  if (Document()->IsLinearizing()) return true;
  return object_->WriteIndirectObject(file);
}

void WPDFOwnedObjectResource::AssignName() {
  // A name set earlier is kept. With the prefix "Im", object 12 would be named Im12.
  if (object_ && Name().empty())
    SetName(
        ZuvPlatform::Widen(std::string(namePrefix_) + FormatText("%i", object_->ObjectNumber())));
}

}  // namespace pympdf
