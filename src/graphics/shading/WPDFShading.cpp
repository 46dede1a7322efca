#include "graphics/shading/WPDFShading.h"

#include "pdf/file/WPDFFile.h"

namespace pympdf {

bool WPDFShading::WriteBody(WPDFFile* file) {
  if (!WPDFFile::IsSound(file)) return false;
  bool ok = file->Write("<<\r\n");
  ok &= shading.WriteEntries(file);
  return ok & file->Write(">>\r\n");
}

bool WPDFShading::EndObject(WPDFFile* file) {
  if (!WPDFFile::IsSound(file)) return false;
  const bool ended = WPDFObject::EndObject(file);
  // The function's own result latches on the file.
  shading.WriteOwnedObjects(file);
  return ended;
}

}  // namespace pympdf
