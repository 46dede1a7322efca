/*
 * Writes a note's dictionary entries, the common annotation ones first; later steps still run
 * after a failure, and the answer combines all results.
 */
#include "interactive/WPDFTextAnnot.h"

#include "pdf/file/WPDFFile.h"
#include "pdf/object/WPDFDictionaryWriter.h"

namespace pympdf {

bool WPDFTextAnnot::WriteBody(WPDFFile* file) {
  if (!WPDFFile::IsSound(file)) return false;
  bool ok = WPDFAnnot::WriteBody(file);
  ok &= WPDFDictionaryWriter(file).Entry("/Subtype", "/Text").Result();
  ok &= WriteMarkupEntries(file);
  return ok & WPDFDictionaryWriter(file).Entry("/Open", open ? "true" : "false").Result();
}

}  // namespace pympdf
