#pragma once
// The document information dictionary named by the trailer's /Info: dates,
// producer, author, creator, title, subject, keywords and, for PDF/X, the
// identification keys. Every value is a string keyed with this object, so
// it is encrypted when the document is.

#include "pdf/document/WPDFDocumentInfo.h"
#include "pdf/object/WPDFObject.h"

namespace pympdf {

class WPDFInfoDictionary : public WPDFObject {
 public:
  // info must outlive the object; the XMP packet reads the same values.
  WPDFInfoDictionary(WPDFFileContext* document, uint32_t objectNumber,
                     const WPDFDocumentInfo& info);

  // Slot 1: the whole body, "<<" and ">>" included.
  bool WriteBody(WPDFFile* file) override;

  const WPDFDocumentInfo& Info() const { return *info_; }

 private:
  const WPDFDocumentInfo* info_;
};

}  // namespace pympdf
