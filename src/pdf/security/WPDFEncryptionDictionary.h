#pragma once
// The /Encrypt dictionary of the standard security handler, written from
// the document's handler. Its password values are strings the format keeps
// in the clear.

#include "pdf/object/WPDFObject.h"

namespace pympdf {

class WPDFEncryptionDictionary : public WPDFObject {
 public:
  WPDFEncryptionDictionary(WPDFFileContext* document, uint32_t objectNumber, uint32_t generation);

  // Slot 1: the whole body, "<<" and ">>" included. False, writing
  // nothing, on a missing or failed file or without a handler.
  bool WriteBody(WPDFFile* file) override;
};

}  // namespace pympdf
