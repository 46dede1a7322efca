/*
 * Writes a dictionary of three fixed entries, so nothing of the face or its glyphs enters it.
 */
#include "fonts/WPDFCIDSystemInfo.h"

#include "pdf/file/WPDFFile.h"
#include "pdf/object/WPDFDictionaryWriter.h"
#include "pdf/syntax/WPDFString.h"

namespace pympdf {

WPDFCIDSystemInfo::WPDFCIDSystemInfo(WPDFFileContext* document, uint32_t objectNumber)
    : WPDFObject(document, objectNumber, 0, "WPDFCIDSystemInfo") {}

bool WPDFCIDSystemInfo::WriteBody(WPDFFile* file) {
  if (!WPDFFile::IsSound(file)) return false;
  // Both strings take this object's number and generation because they stand directly in its
  // dictionary and are not objects of their own.
  WPDFString registry(Document(), ObjectNumber(), Generation());
  registry.SetBytes("Adobe");
  WPDFString ordering(Document(), ObjectNumber(), Generation());
  ordering.SetBytes("Identity");
  WPDFDictionaryWriter dictionary(file);
  dictionary.String("/Registry", registry).String("/Ordering", ordering).Integer("/Supplement", 0);
  return dictionary.Result();
}

}  // namespace pympdf
