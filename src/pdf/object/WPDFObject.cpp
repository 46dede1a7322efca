/*
 * Gives every numbered object its life cycle: filing on construction, a cross-reference entry when
 * begun, a written mark when ended, and unfiling on destruction. WriteIndirectObject runs begin,
 * body and end in that order, with WriteBody as the step a subclass overrides. The dictionary pair
 * does the same framing with the angle brackets included, for callers that write the entries
 * between.
 */
#include "pdf/object/WPDFObject.h"

#include "host/text/ZuvString.h"
#include "pdf/file/WPDFFile.h"

namespace pympdf {

WPDFObject::WPDFObject(WPDFFileContext* document, uint32_t objectNumber, uint32_t generation,
                       std::string_view classLabel)
    : generation_(generation),
      objectNumber_(objectNumber),
      classLabel_(ZuvPlatform::Widen(classLabel)),
      document_(document) {
  if (document->IsLinearizing()) {
    // Only a starting value: a subclass constructor runs later and may set another part.
    linearizationPart = document->LinearizationPart();
    // The subclass is not yet constructed here, so a virtual call on the object would reach only
    // this class's version.
    document->FileObject(this);
    // Remembered so that the destructor unfiles exactly the objects that were filed, without
    // asking the setting again.
    filed_ = true;
  }
}

WPDFObject::~WPDFObject() {
  // A deleted object must leave every list that refers to it, or a later
  // pass of the linearized writer would touch freed memory.
  if (filed_) document_->UnfileObject(this);
}

// Without an override the object is just its "obj" and "endobj" lines.
bool WPDFObject::WriteBody(WPDFFile*) { return true; }

bool WPDFObject::BeginObject(WPDFFile* file) {
  if (!WPDFFile::IsSound(file)) return false;
  // Taken before the header is printed, since a cross-reference entry must point at the object
  // number itself.
  const bool recorded = RecordOffset(file);
  return recorded & file->Printf("%i %i obj\r\n", objectNumber_, generation_);
}

bool WPDFObject::EndObject(WPDFFile* file) {
  if (!WPDFFile::IsSound(file)) return false;
  const bool ok = file->Write("endobj\r\n");
  if (ok) MarkWritten();
  return ok;
}

bool WPDFObject::RecordOffset(WPDFFile* file) {
  uint32_t position = 0;
  if (!WPDFFile::IsSound(file) || !file->GetPosition(position)) return false;
  // A negative offset means none is recorded yet; a second call keeps the first position and
  // entry.
  if (fileOffset_ < 0) {
    fileOffset_ = static_cast<int32_t>(position);
    document_->SetXrefEntry(static_cast<int32_t>(objectNumber_), position,
                            static_cast<int32_t>(generation_), false);
  }
  return true;
}

bool WPDFObject::BeginDictionaryObject(WPDFFile* file) {
  if (!WPDFFile::IsSound(file)) return false;
  bool ok = RecordOffset(file);
  ok &= file->Printf("%i %i obj\r\n", objectNumber_, generation_);
  ok &= file->Write("<<\r\n");
  return ok;
}

bool WPDFObject::EndDictionaryObject(WPDFFile* file) {
  if (!WPDFFile::IsSound(file)) return false;
  const bool closed = file->Write(">>\r\n");
  // On a failed file the object ends here and is not marked written.
  if (!file->IsOK()) return false;
  const bool ended = file->Write("endobj\r\n");
  if (ended) MarkWritten();
  return closed & ended;
}

bool WPDFObject::WriteIndirectObject(WPDFFile* file) {
  bool ok = BeginObject(file);
  // Each step runs even after a failed one, and the result is true only if all three succeed.
  ok &= WriteBody(file);
  ok &= EndObject(file);
  return ok;
}

bool WPDFObject::WriteReference(WPDFFile* file) const {
  return file != nullptr && file->Printf("%i %i R", objectNumber_, generation_);
}

}  // namespace pympdf
