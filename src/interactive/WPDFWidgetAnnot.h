#pragma once
// The base of every form field. A field takes one of three shapes in the
// file, decided when it is written: a terminal field, whose field and
// widget annotation are one dictionary; a kid widget, the annotation of
// one button under its parent field; and a parent field, which gathers
// kids, carries the name and lies on no page. The interactive form owns
// every field and kid; pages only list them.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "interactive/WPDFAnnot.h"

namespace pympdf {
class WPDFDictionaryWriter;
}

namespace pympdf {

class WPDFWidgetAnnot : public WPDFAnnot {
 public:
  WPDFWidgetAnnot(WPDFFileContext* document, uint32_t objectNumber, uint32_t generation,
                  const tagRECT& rect, std::string_view classLabel, std::u16string fieldName);

  // The field's and widget's entries of its shape; field classes call it
  // where their own entries go.
  bool WriteBody(WPDFFile* file) override;

  const std::u16string& FieldName() const { return fieldName_; }
  const std::vector<WPDFWidgetAnnot*>& Kids() const { return kids_; }
  WPDFWidgetAnnot* Parent() const { return parent_; }
  bool IsParentField() const { return !kids_.empty(); }
  // Makes this widget the kid's parent; the kid stays its owner's.
  void AddKid(WPDFWidgetAnnot& kid);

 protected:
  // A literal string entry of the widget, such as /DA, encrypted with the
  // widget's key like every other string of the file.
  void WriteStringEntry(WPDFDictionaryWriter& dictionary, std::string_view key,
                        std::string_view bytes);
  // /MK of an on/off button: black border, white background, and the
  // ZapfDingbats character it shows when on.
  void WriteButtonLook(WPDFDictionaryWriter& dictionary, std::string_view character);

 private:
  std::u16string fieldName_;
  std::vector<WPDFWidgetAnnot*> kids_;
  WPDFWidgetAnnot* parent_ = nullptr;
};

}  // namespace pympdf
