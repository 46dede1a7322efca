/*
 * Writes the entries that mark the dictionary as an image XObject, then lets the base class write
 * the rest of the body.
 */
#include "graphics/image/WPDFImage.h"

#include "pdf/file/WPDFFile.h"
#include "pdf/object/WPDFDictionaryWriter.h"

namespace pympdf {

bool WPDFImage::WriteBody(WPDFFile* file) {
  if (!WPDFFile::IsSound(file)) return false;
  WPDFDictionaryWriter dictionary(file);
  dictionary.Entry("/Type", "/XObject");
  dictionary.Entry("/Subtype", "/Image");
  dictionary.Entry("/Name", [this](WPDFFile* f) { return f->Printf("/Im%i", ObjectNumber()); });
  // The single & still runs the base class's body when an entry has failed.
  return dictionary.Result() & WPDFBaseImage::WriteBody(file);
}

}  // namespace pympdf
