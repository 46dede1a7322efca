#include "interactive/WPDFDest.h"

#include "pdf/file/WPDFFile.h"
#include "pdf/document/WPDFPage.h"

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
  bool ok = file->Write("<<\r\n");
  if (page != nullptr) {
    ok &= file->Printf("/D [%i %i R /XYZ %i %i 0]\r\n", page->ObjectNumber(), page->Generation(), x, y);
  }
  ok &= file->Write(">>\r\n");
  return ok;
}

}  // namespace pympdf
