/*
 * Writes a check box as a button field whose look follows an appearance state, On or Off. The
 * constructor derives that state from the checked flag, and WriteBody derives the field value from
 * the same flag, so the two agree. The pictures belong to the form, which must outlive the field
 * because it is held by reference.
 */
#include "interactive/WPDFCheckboxField.h"

#include <utility>

#include "interactive/WPDFAcroForm.h"
#include "pdf/file/WPDFFile.h"
#include "pdf/object/WPDFDictionaryWriter.h"

namespace pympdf {

WPDFCheckboxField::WPDFCheckboxField(WPDFFileContext* document, const WPDFAcroForm& form,
                                     uint32_t objectNumber, const tagRECT& rect,
                                     std::u16string name, bool checked)
    : WPDFWidgetAnnot(document, objectNumber, form.Generation(), rect, "WPDFCheckboxField",
                      std::move(name)),
      checked_(checked),
      form_(form) {
  appearanceState = checked ? u"/On" : u"/Off";
}

bool WPDFCheckboxField::WriteBody(WPDFFile* file) {
  if (!WPDFFile::IsSound(file)) return false;
  using Slot = WPDFAcroForm::Appearance;
  // Both appearance sets are assigned before the base class writes its part of the dictionary.
  normalAppearance = OnOffAppearances(u"/On", form_.SharedAppearance(Slot::kCheckNormalOn),
                                      form_.SharedAppearance(Slot::kCheckNormalOff));
  downAppearance = OnOffAppearances(u"/On", form_.SharedAppearance(Slot::kCheckDownOn),
                                    form_.SharedAppearance(Slot::kCheckDownOff));
  const bool widget = WPDFWidgetAnnot::WriteBody(file);
  WPDFDictionaryWriter dictionary(file);
  dictionary.Entry("/FT", "/Btn").Entry("/H", "/T");
  // An unchecked box gets neither entry, which a reader takes as off. With /DV also on, a form
  // reset returns the box to checked.
  if (checked_) dictionary.Entry("/V", "/On").Entry("/DV", "/On");
  WriteStringEntry(dictionary, "/DA", "/ZaDb 0 Tf 0 g");
  WriteButtonLook(dictionary, "4");  // the check mark
  return widget & dictionary.Result();
}

}  // namespace pympdf
