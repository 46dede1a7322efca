/*
 * Writes the entries shared by form fields, in a shape that follows from the kid and parent links
 * at write time. AddKid sets both links, so it has to be called before either widget is written.
 * Derived classes call WriteBody and then add their own entries to the same dictionary.
 */
#include "interactive/WPDFWidgetAnnot.h"

#include <utility>

#include "pdf/file/WPDFFile.h"
#include "pdf/object/WPDFDictionaryWriter.h"
#include "pdf/syntax/WPDFString.h"

namespace pympdf {

WPDFWidgetAnnot::WPDFWidgetAnnot(WPDFFileContext* document, uint32_t objectNumber,
                                 uint32_t generation, const tagRECT& rect,
                                 std::string_view classLabel, std::u16string fieldName)
    : WPDFAnnot(document, objectNumber, generation, rect, classLabel),
      fieldName_(std::move(fieldName)) {}

// Kids are kept as plain pointers and written in the order added, so each has to live until the
// parent is written.
void WPDFWidgetAnnot::AddKid(WPDFWidgetAnnot& kid) {
  kid.parent_ = this;
  kids_.push_back(&kid);
}

void WPDFWidgetAnnot::WriteStringEntry(WPDFDictionaryWriter& dictionary, std::string_view key,
                                       std::string_view bytes) {
  WPDFString text(Document(), ObjectNumber(), Generation());
  text.SetBytes(bytes);
  dictionary.String(key, text);
}

void WPDFWidgetAnnot::WriteButtonLook(WPDFDictionaryWriter& dictionary,
                                      std::string_view character) {
  WPDFString caption(Document(), ObjectNumber(), Generation());
  caption.SetBytes(character);
  dictionary.Entry("/MK", [&](WPDFFile* f) {
    return f->Write("<< /BC [0 0 0] /BG [1 1 1] /CA ") & caption.Write(f) & f->Write(" >>");
  });
}

bool WPDFWidgetAnnot::WriteBody(WPDFFile* file) {
  if (!WPDFFile::IsSound(file)) return false;
  WPDFDictionaryWriter dictionary(file);
  // The name goes as the host gave it: a hexadecimal string needs no escapes.
  WPDFString name(Document(), ObjectNumber(), Generation());
  name.SetUnicode(fieldName_);
  // A parent field returns early, without the annotation entries, as it has no place on a page.
  // Two kids give an array such as [12 0 R 13 0 R ].
  if (IsParentField()) {
    dictionary.String("/T", name).Entry("/Kids", [this](WPDFFile* f) {
      bool ok = f->Write("[");
      for (size_t i = 0; i < kids_.size() && ok; ++i)
        ok &= kids_[i]->WriteReference(f) & f->Write(" ");
      return ok & f->Write("]");
    });
    return dictionary.Result();
  }
  // A kid goes without /T: with a name of its own it would count as a separate field rather than a
  // widget of its parent.
  if (parent_ == nullptr) dictionary.String("/T", name);
  const bool annotation = WPDFAnnot::WriteBody(file);
  // Flag 4 is Print; without it the widget would be missing on paper.
  dictionary.Entry("/Subtype", "/Widget").Integer("/F", 4);
  if (parent_ != nullptr) dictionary.Reference("/Parent", *parent_);
  return annotation & dictionary.Result();
}

}  // namespace pympdf
