#include "pdf/document/WPDFPageTree.h"

#include "pdf/file/WPDFFile.h"
#include "pdf/document/WPDFPage.h"

namespace pympdf {

WPDFPageTree::WPDFPageTree(WPDFFileContext* document, uint32_t objectNumber, uint32_t generation,
                           std::string_view classLabel)
    : WPDFObject(document, objectNumber, generation, classLabel) {}

WPDFPageTree::~WPDFPageTree() = default;

WPDFPage* WPDFPageTree::AddPage(uint32_t pageNumber, std::unique_ptr<WPDFPage> page) {
  if (!page) return nullptr;
  if (kids_.size() < static_cast<size_t>(pageNumber) + 1) kids_.resize(pageNumber + 1);
  page->parent = this;
  kids_[pageNumber] = std::move(page);
  return kids_[pageNumber].get();
}

bool WPDFPageTree::WriteBody(WPDFFile* file) {
  if (!WPDFFile::IsSound(file)) return false;
  bool ok = file->Write("<<\r\n");
  ok &= file->Write("/Type ");
  ok &= file->Write("/Pages");
  ok &= file->Write("\r\n");
  ok &= file->Write("/Kids ");
  ok &= file->Write("[");
  // /Count is the number of references actually written, so a failed
  // write can never leave the count claiming a page the array lacks.
  int32_t count = 0;
  for (const auto& kid : kids_) {
    if (!kid) continue;
    if (count > 0 && !file->Write(" ")) {
      ok = false;
      break;
    }
    if (!kid->WriteReference(file)) {
      ok = false;
      break;
    }
    ++count;
  }
  ok &= file->Write("]");
  ok &= file->Write("\r\n");
  ok &= file->Write("/Count ");
  ok &= file->Printf("%i", count);
  ok &= file->Write("\r\n");
  ok &= file->Write(">>\r\n");
  return ok;
}

}  // namespace pympdf
