// The form-field entry of the device port: one host form control becomes a
// field of the document's interactive form.

#include <cstdint>
#include <memory>
#include <span>

#include "engine/WPDFDocument.h"
#include "host/port/ZuvMath.h"
#include "interactive/WPDFFormControlAttributes.h"
#include "pdf/document/WPDFPage.h"
#include "pdf/object/LinearizationScope.h"
#include "pdf/syntax/PdfEscapes.h"
#include "pympdf/EscapeCodes.h"
#include "pympdf/FormControl.h"

namespace pympdf {

int32_t WPDFDocument::HandleFormField(void* first, void* second, void* third) {
  // The form's fields and widgets, and what they use, come with the form
  // before the first page of a linearized file, whichever page shows them.
  const LinearizationScope scope(*this, LinearizationScope::kDocumentObjects);
  ReportProgress();
  if (!acroForm) {
    auto form = std::make_unique<WPDFAcroForm>(this, NextObjectNumber());
    // A later control tries again.
    if (!form->CreateDefaultResources()) return PortResult::kFailed;
    acroForm = std::move(form);
  }
  const auto* buffers = static_cast<const FormControlBuffers*>(first);
  const auto* hostRect = static_cast<const tagRECT*>(second);
  const auto code = static_cast<int32_t>(reinterpret_cast<intptr_t>(third));
  if (hostRect == nullptr || buffers == nullptr || buffers->primary == nullptr)
    return PortResult::kDone;
  if (currentPage == nullptr) return PortResult::kFailed;

  WPDFFormControlAttributes attributes;
  if (!attributes.Parse(std::span(buffers->primary, buffers->primarySize)))
    return PortResult::kFailed;
  const tagRECT box = currentPage->ContentBox();
  const auto px = [&](int32_t v) { return ZuvMath::TruncatedPoints(v, box.left); };
  const auto py = [&](int32_t v) { return ZuvMath::TruncatedPoints(v, box.bottom); };
  const tagRECT rect{px(hostRect->left), py(hostRect->top), px(hostRect->right),
                     py(hostRect->bottom)};

  // List and combo boxes and multiline text take the rest from the second
  // list, and their name from the first "NAME" of the first.
  WPDFFormControlAttributes secondary;
  if (buffers->secondary != nullptr &&
      !secondary.Parse(std::span(buffers->secondary, buffers->secondarySize)))
    return PortResult::kFailed;

  // A control without the texts it needs makes no field and is no failure.
  const std::u16string* name = attributes.GetName();
  const std::u16string* value = attributes.GetValue();
  const std::u16string* firstName = attributes.FirstValue(u"NAME");
  const bool named = name != nullptr && value != nullptr;
  using ButtonAction = WPDFAcroForm::ButtonAction;
  const auto button = [&](ButtonAction action) {
    return !named || acroForm->AddPushButton(rect, *name, *value, action);
  };
  bool ok = true;
  switch (code) {
    case FormControlCode::kCheckBox:
      if (name != nullptr) ok = acroForm->AddCheckboxField(rect, *name, attributes.IsChecked());
      break;
    case FormControlCode::kRadioButton:
      if (named)
        ok = acroForm->AddRadioButtonField(rect, *name, attributes.IsChecked(),
                                           EscapePdfName(*value));
      break;
    case FormControlCode::kTextField:
    case FormControlCode::kTextFieldAlternative:
      if (named) ok = acroForm->AddTextField(rect, *name, *value, WPDFTextField::Lines::kSingle);
      break;
    case FormControlCode::kPushButton:
      ok = button(ButtonAction::kNone);
      break;
    case FormControlCode::kSubmitButton:
      ok = button(ButtonAction::kSubmit);
      break;
    case FormControlCode::kResetButton:
      ok = button(ButtonAction::kReset);
      break;
    case FormControlCode::kListBox:
    case FormControlCode::kComboBox:
      if (firstName != nullptr)
        ok = acroForm->AddChoiceField(rect, *firstName, ReadChoiceOptions(secondary),
                                      code == FormControlCode::kComboBox
                                          ? WPDFChoiceField::Kind::kCombo
                                          : WPDFChoiceField::Kind::kList);
      break;
    case FormControlCode::kMultiLineTextField:
      // The text is the one attribute of the second list, whatever its name.
      if (firstName != nullptr && secondary.Attributes().size() == 1)
        ok = acroForm->AddTextField(rect, *firstName, secondary.Attributes().front().value,
                                    WPDFTextField::Lines::kMultiple);
      break;
    default:
      // Codes 6 and 8 and unknown ones stand for no control.
      break;
  }
  return ok ? PortResult::kDone : PortResult::kFailed;
}

}  // namespace pympdf
