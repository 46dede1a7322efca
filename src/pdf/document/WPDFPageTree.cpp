/*
 * Builds the document's /Pages node. AddPage files each page in the slot of its number and
 * WriteBody later walks the slots in order, so /Kids follows the page numbers, whatever order the
 * pages were added in.
 */
#include "pdf/document/WPDFPageTree.h"

#include "pdf/document/WPDFPage.h"
#include "pdf/file/WPDFFile.h"
#include "pdf/object/WPDFDictionaryWriter.h"

namespace pympdf {

WPDFPageTree::WPDFPageTree(WPDFFileContext* document, uint32_t objectNumber, uint32_t generation,
                           std::string_view classLabel)
    : WPDFObject(document, objectNumber, generation, classLabel) {}

WPDFPageTree::~WPDFPageTree() = default;

WPDFPage* WPDFPageTree::AddPage(uint32_t pageNumber, std::unique_ptr<WPDFPage> page) {
  if (!page) return nullptr;
  // Page 3 added to an empty list grows it to four slots, with 0 to 2 null.
  if (kids_.size() < static_cast<size_t>(pageNumber) + 1) kids_.resize(pageNumber + 1);
  page->parent = this;
  // A page already held under this number is destroyed here.
  kids_[pageNumber] = std::move(page);
  return kids_[pageNumber].get();
}

bool WPDFPageTree::WriteBody(WPDFFile* file) {
  if (!WPDFFile::IsSound(file)) return false;
  WPDFDictionaryWriter dictionary(file);
  dictionary.Open().Entry("/Type", "/Pages");
  // /Count is the number of references actually written, so a failed
  // write can never leave the count claiming a page the array lacks.
  int32_t count = 0;
  dictionary.Entry("/Kids", [&](WPDFFile* f) {
    bool ok = f->Write("[");
    for (const auto& kid : kids_) {
      if (!kid) continue;
      if (count > 0 && !f->Write(" ")) {
        ok = false;
        break;
      }
      if (!kid->WriteReference(f)) {
        ok = false;
        break;
      }
      ++count;
    }
    return ok & f->Write("]");
  });
  // Has to follow /Kids, whose lambda does the counting.
  return dictionary.Integer("/Count", count).Close();
}

}  // namespace pympdf
