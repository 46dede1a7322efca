/*
 * Writes one dictionary for either a radio button or the parent field of its group; having kids at
 * write time decides which. The parent gets the field type, flags and value, while a button gets
 * its highlight and look. Both build on the base widget body.
 */
#include "interactive/WPDFRadioButtonField.h"

#include <utility>

#include "host/text/CodePage.h"
#include "interactive/WPDFAcroForm.h"
#include "pdf/file/WPDFFile.h"
#include "pdf/object/WPDFDictionaryWriter.h"

namespace pympdf {

// Radio flag and no toggle to off: one button of the group is always on.
constexpr int64_t kRadioFieldFlags = 32768 | 16384;

WPDFRadioButtonField::WPDFRadioButtonField(WPDFFileContext* document, const WPDFAcroForm& form,
                                           uint32_t objectNumber, const tagRECT& rect,
                                           std::u16string name, std::u16string valueName,
                                           bool checked)
    : WPDFWidgetAnnot(document, objectNumber, form.Generation(), rect, "WPDFRadioButtonField",
                      std::move(name)),
      valueName_(std::move(valueName)),
      checked_(checked),
      form_(form) {
  // Reads the member, as the parameter has already been moved from.
  appearanceState = checked ? valueName_ : u"/Off";
}

// The appearance state stays as it was, which does no harm on a parent: the base body returns
// before the annotation entries there.
void WPDFRadioButtonField::TakeValueOf(const WPDFRadioButtonField& button) {
  valueName_ = button.valueName_;
  checked_ = true;
}

bool WPDFRadioButtonField::WriteBody(WPDFFile* file) {
  if (!WPDFFile::IsSound(file)) return false;
  using Slot = WPDFAcroForm::Appearance;
  // The streams are shared by the form's radio buttons; only the name of the on state differs.
  // Both texts are set before the base body runs.
  normalAppearance = OnOffAppearances(valueName_, form_.SharedAppearance(Slot::kRadioNormalOn),
                                      form_.SharedAppearance(Slot::kRadioNormalOff));
  downAppearance = OnOffAppearances(valueName_, form_.SharedAppearance(Slot::kRadioDownOn),
                                    form_.SharedAppearance(Slot::kRadioDownOff));
  const bool widget = WPDFWidgetAnnot::WriteBody(file);
  WPDFDictionaryWriter dictionary(file);
  if (IsParentField()) {
    dictionary.Entry("/FT", "/Btn");
    // The value already starts with "/", so it goes out as a name that matches the on state of the
    // checked kid. Without a checked button both entries are left out.
    if (checked_) {
      const std::string value = ZuvUtf::ToHostCodePage(valueName_);
      dictionary.Entry("/V", value).Entry("/DV", value);
    }
    dictionary.Integer("/Ff", kRadioFieldFlags);
  } else {
    dictionary.Entry("/H", "/T");
    WriteButtonLook(dictionary, "l");  // the filled circle
  }
  return widget & dictionary.Result();
}

}  // namespace pympdf
