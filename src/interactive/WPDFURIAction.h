#pragma once
// The action of a link to a place outside the document: a URI, written as
// an 8-bit literal string. The link that holds it owns it and writes it
// after itself.

#include <cstdint>
#include <string>

#include "pdf/object/WPDFObject.h"

namespace pympdf {

class WPDFURIAction : public WPDFObject {
 public:
  WPDFURIAction(WPDFFileContext* document, uint32_t objectNumber, uint32_t generation,
                std::u16string uri);

  // Slots 1 to 3.
  bool WriteBody(WPDFFile* file) override;
  bool BeginObject(WPDFFile* file) override { return BeginDictionaryObject(file); }
  bool EndObject(WPDFFile* file) override { return EndDictionaryObject(file); }

  const std::u16string& URI() const { return uri_; }

 private:
  std::u16string uri_;
};

}  // namespace pympdf
