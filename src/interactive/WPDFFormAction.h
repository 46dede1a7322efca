#pragma once
// The action a push button of the form runs when it is pressed: reset
// every field of the form, or submit the form to a URL. The URL of a
// submit action is empty: the host names none, and a reader then asks
// where to send the data. The button that holds the action owns it and
// writes it after itself.

#include <cstdint>
#include <string>

#include "pdf/object/WPDFObject.h"

namespace pympdf {

class WPDFFormAction : public WPDFObject {
 public:
  enum class Kind : uint8_t { kReset, kSubmit };

  WPDFFormAction(WPDFFileContext* document, uint32_t objectNumber, uint32_t generation, Kind kind);

  // Slots 1 to 3.
  bool WriteBody(WPDFFile* file) override;
  bool BeginObject(WPDFFile* file) override { return BeginDictionaryObject(file); }
  bool EndObject(WPDFFile* file) override { return EndDictionaryObject(file); }

  Kind GetKind() const { return kind_; }

 private:
  Kind kind_;
  std::u16string url_;
};

}  // namespace pympdf
