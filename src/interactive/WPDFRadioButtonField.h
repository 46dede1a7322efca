#pragma once
// A radio button and the parent field of its group: the same class serves
// both. A button is a kid widget drawn by the form's four shared radio
// streams, whose on state is named by the button's value; the parent
// carries the group's name and, when a checked button is among its kids,
// the group's value.

#include <cstdint>
#include <string>

#include "interactive/WPDFWidgetAnnot.h"

namespace pympdf {

class WPDFAcroForm;

class WPDFRadioButtonField : public WPDFWidgetAnnot {
 public:
  // valueName: "/" and the value in name syntax.
  WPDFRadioButtonField(WPDFFileContext* document, const WPDFAcroForm& form, uint32_t objectNumber,
                       const tagRECT& rect, std::u16string name, std::u16string valueName,
                       bool checked);

  bool WriteBody(WPDFFile* file) override;

  const std::u16string& ValueName() const { return valueName_; }
  bool IsChecked() const { return checked_; }
  // A parent takes the value of the group's checked button.
  void TakeValueOf(const WPDFRadioButtonField& button);

 private:
  std::u16string valueName_;
  bool checked_;
  const WPDFAcroForm& form_;
};

}  // namespace pympdf
