/*
 * Turns the host's attribute list into options and writes them as a list box or combo box field.
 * ReadChoiceOptions gathers values, labels and the selection; the field keeps the result and
 * WriteBody emits the selected export value and the option pairs. The selection is an index into
 * the option list, so reordering or removing options must adjust it too.
 */
#include "interactive/WPDFChoiceField.h"

#include <utility>

#include "host/text/CodePage.h"
#include "interactive/WPDFFormControlAttributes.h"
#include "pdf/file/WPDFFile.h"
#include "pdf/object/WPDFDictionaryWriter.h"
#include "pdf/syntax/WPDFString.h"

namespace pympdf {

namespace {

// Bit 18 of the PDF field flags (1 << 17), which marks a choice field as a combo box. Without it
// the field is a list box.
constexpr int64_t kComboFlag = 131072;

// The getters return references, so the empty answer needs an object that outlives the call.
const std::u16string kNone;

}  // namespace

// A set index must be smaller than the number of options, since it is used without a check.
const std::u16string& WPDFChoiceField::Options::SelectedValue() const {
  return selected ? options[*selected].value : kNone;
}

const std::u16string& WPDFChoiceField::Options::SelectedLabel() const {
  return selected ? options[*selected].label : kNone;
}

WPDFChoiceField::WPDFChoiceField(WPDFContentContext* document, uint32_t objectNumber,
                                 uint32_t generation, const tagRECT& rect, std::u16string name,
                                 Options options, Kind kind)
    : WPDFTextBoxField(document, objectNumber, generation, rect, "WPDFChoiceField",
                       std::move(name)),
      options_(std::move(options)),
      kind_(kind) {}

bool WPDFChoiceField::WriteBody(WPDFFile* file) {
  if (!WPDFFile::IsSound(file)) return false;
  const bool widget = WPDFWidgetAnnot::WriteBody(file);
  WPDFDictionaryWriter dictionary(file);
  dictionary.Entry("/FT", "/Ch");
  const std::u16string& selected = options_.SelectedValue();
  // A selected option whose export value is empty is written like no selection, without /V.
  if (!selected.empty()) {
    WPDFString value(Document(), ObjectNumber(), Generation());
    value.SetUnicode(selected);
    dictionary.String("/V", value);
  }
  if (!options_.options.empty()) {
    dictionary.Entry("/Opt", [this](WPDFFile* f) {
      WPDFString text(Document(), ObjectNumber(), Generation());
      bool ok = f->Write("[");
      // Stops at the first option that fails. An option with value 1 and label One becomes an
      // inner array of those two strings, export value first.
      for (size_t i = 0; i < options_.options.size() && ok; ++i) {
        const Option& option = options_.options[i];
        ok &= f->Write("[");
        text.SetBytes(ZuvUtf::ToHostCodePage(option.value));
        ok &= text.Write(f);
        text.SetBytes(ZuvUtf::ToHostCodePage(option.label));
        ok &= text.Write(f) & f->Write("]");
      }
      return ok & f->Write("]");
    });
  }
  if (kind_ == Kind::kCombo) dictionary.Integer("/Ff", kComboFlag);
  WriteBoxLook(dictionary);
  return widget & dictionary.Result();
}

// For example, VALUE a, LABEL A, VALUE b, SELECTED < gives two options: a labelled A, and b with
// an empty label and index 1 selected.
WPDFChoiceField::Options ReadChoiceOptions(const WPDFFormControlAttributes& list) {
  WPDFChoiceField::Options read;
  // The option that a label or a selection applies to: the last one
  // begun, and none before the first.
  std::optional<size_t> current;
  for (const WPDFFormControlAttributes::Attribute& attribute : list.Attributes()) {
    if (attribute.name == u"VALUE") {
      read.options.push_back({attribute.value, u""});
      // An index stays valid when the vector grows, where a pointer to the option could dangle.
      current = read.options.size() - 1;
    } else if (attribute.name == u"LABEL") {
      if (!current) {
        read.options.push_back({u"", u""});
        current = read.options.size() - 1;
      }
      read.options[*current].label = attribute.value;
    } else if (attribute.name == u"SELECTED" && attribute.value == u"<") {
      // A selection before the first option is dropped, and of several selections the last one
      // wins.
      if (current) read.selected = current;
    }
  }
  return read;
}

}  // namespace pympdf
