#pragma once
// A check box: one terminal field drawn by the form's four shared check-box
// streams, on ("/On") or off.

#include <cstdint>
#include <string>

#include "interactive/WPDFWidgetAnnot.h"

namespace pympdf {

class WPDFAcroForm;

class WPDFCheckboxField : public WPDFWidgetAnnot {
 public:
  WPDFCheckboxField(WPDFFileContext* document, const WPDFAcroForm& form, uint32_t objectNumber,
                    const tagRECT& rect, std::u16string name, bool checked);

  bool WriteBody(WPDFFile* file) override;

  bool IsChecked() const { return checked_; }

 private:
  bool checked_;
  const WPDFAcroForm& form_;
};

}  // namespace pympdf
