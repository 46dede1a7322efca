/*
 * Writes a text field's entries after those of the base widget. The visible text is not made here:
 * BuildAppearance of the base class has to be called separately, with the same value, or the field
 * shows something other than /V.
 */
#include "interactive/WPDFTextField.h"

#include <utility>

#include "pdf/file/WPDFFile.h"
#include "pdf/object/WPDFDictionaryWriter.h"
#include "pdf/syntax/WPDFString.h"

namespace pympdf {

constexpr int64_t kMultilineFlag = 4096;

WPDFTextField::WPDFTextField(WPDFContentContext* document, uint32_t objectNumber,
                             uint32_t generation, const tagRECT& rect, std::u16string name,
                             std::u16string value, Lines lines)
    : WPDFTextBoxField(document, objectNumber, generation, rect, "WPDFTextField", std::move(name)),
      value_(std::move(value)),
      lines_(lines) {}

bool WPDFTextField::WriteBody(WPDFFile* file) {
  if (!WPDFFile::IsSound(file)) return false;
  const bool widget = WPDFWidgetAnnot::WriteBody(file);
  WPDFDictionaryWriter dictionary(file);
  dictionary.Entry("/FT", "/Tx");
  // An empty value leaves out both entries; otherwise /DV equals /V, so resetting the form
  // restores the exported text.
  if (!value_.empty()) {
    // As the host gave it: a hexadecimal string needs no escapes.
    WPDFString value(Document(), ObjectNumber(), Generation());
    value.SetUnicode(value_);
    dictionary.String("/V", value).String("/DV", value);
  }
  // A single-line field needs no /Ff, whose default is 0.
  if (lines_ == Lines::kMultiple) dictionary.Integer("/Ff", kMultilineFlag);
  WriteBoxLook(dictionary);
  return widget & dictionary.Result();
}

}  // namespace pympdf
