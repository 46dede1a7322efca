/*
 * Writes a named destination as a dictionary whose /D entry points at a place on a page. The page
 * is held as a plain pointer and must still exist when the body is written.
 */
#include "interactive/WPDFDest.h"

#include "pdf/document/WPDFPage.h"
#include "pdf/file/WPDFFile.h"
#include "pdf/object/WPDFDictionaryWriter.h"

namespace pympdf {

WPDFDest::WPDFDest(WPDFFileContext* document, uint32_t objectNumber, std::u16string destName,
                   WPDFPage* targetPage, int32_t destX, int32_t destY)
    : WPDFObject(document, objectNumber, 0, "WPDFDest"),
      name(std::move(destName)),
      page(targetPage),
      x(destX),
      y(destY) {
  linearizationPart = 10;
}

bool WPDFDest::WriteBody(WPDFFile* file) {
  if (!WPDFFile::IsSound(file)) return false;
  WPDFDictionaryWriter dictionary(file);
  dictionary.Open();
  // A destination without a page is written as an empty dictionary.
  if (page != nullptr) {
    // The page, then its left and top and no zoom.
    dictionary.Entry("/D", [&](WPDFFile* f) {
      // The numbers after /XYZ are left, top and zoom, and a zoom of 0 keeps the reader's current
      // one.
      return f->Write("[") & page->WriteReference(f) & f->Printf(" /XYZ %i %i 0]", x, y);
    });
  }
  return dictionary.Close();
}

}  // namespace pympdf
