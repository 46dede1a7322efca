#pragma once
// The document's interactive form: the catalog's /AcroForm. It lists the
// top-level fields (every field but radio buttons, which are the kids of
// their group's parent field), carries the default appearance
// and the default resources with the standard fonts Helvetica and
// ZapfDingbats, and owns every field and kid widget together with the
// appearance streams all check boxes and radio buttons share. Its factories
// turn one host control into a field, whose widget joins the current page.
// The pages that list the widgets are deleted before the form.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "interactive/WPDFAppearance.h"
#include "interactive/WPDFChoiceField.h"
#include "interactive/WPDFTextField.h"
#include "interactive/WPDFWidgetAnnot.h"
#include "pdf/document/WPDFResources.h"
#include "pdf/object/WPDFObject.h"

namespace pympdf {

class WPDFContentContext;

class WPDFAcroForm : public WPDFObject {
 public:
  // The shared appearance streams, in the order they are made and written.
  enum class Appearance : size_t {
    kCheckNormalOn,
    kCheckNormalOff,
    kCheckDownOn,
    kCheckDownOff,
    kRadioNormalOn,
    kRadioNormalOff,
    kRadioDownOn,
    kRadioDownOff,
  };
  static constexpr size_t kAppearanceCount = 8;

  WPDFAcroForm(WPDFContentContext* document, uint32_t objectNumber);
  ~WPDFAcroForm() override;

  // /DR: /ZaDb and /Helv, always the standard fonts without a face, since
  // appearances write single-byte codes. False when a font cannot be made.
  bool CreateDefaultResources();

  // rect: left, top, right, bottom in points of the current page. Each
  // factory first makes the shared streams of its kind it still lacks; when
  // one cannot be made no field is made and the answer is false.
  bool AddCheckboxField(const tagRECT& rect, std::u16string_view name, bool checked);
  // value: the body of a PDF name, already escaped. Buttons of one name,
  // told apart by case, form one group.
  bool AddRadioButtonField(const tagRECT& rect, std::u16string_view name, bool checked,
                           std::u16string_view value);

  // A push button showing its caption, running no action, or resetting or
  // submitting the form. PDF/A forbids both actions and additional actions
  // in widgets: there the button runs none. Numbered action, button, then
  // its two streams. A button whose appearances failed is kept, and the
  // answer is false.
  enum class ButtonAction : uint8_t { kNone, kReset, kSubmit };
  bool AddPushButton(const tagRECT& rect, std::u16string_view name, std::u16string_view caption,
                     ButtonAction action);
  // Text fields and list and combo boxes; a field whose appearance failed
  // is kept, and the answer is false.
  bool AddTextField(const tagRECT& rect, std::u16string_view name, std::u16string_view value,
                    WPDFTextField::Lines lines);
  bool AddChoiceField(const tagRECT& rect, std::u16string_view name,
                      WPDFChoiceField::Options options, WPDFChoiceField::Kind kind);

  // Slots 1 and 3: the dictionary after the plain object header, then the
  // shared streams and the parent fields, unless linearizing.
  bool WriteBody(WPDFFile* file) override;
  bool EndObject(WPDFFile* file) override;

  const std::vector<std::unique_ptr<WPDFWidgetAnnot>>& Fields() const { return fields_; }
  WPDFAppearance* SharedAppearance(Appearance slot) const {
    return appearances_[static_cast<size_t>(slot)].get();
  }
  WPDFResources& DefaultResources() { return defaultResources_; }

 private:
  // A top-level field, listed by the form and on the current page.
  bool RegisterField(std::unique_ptr<WPDFWidgetAnnot> field);
  bool MakeSharedAppearances(Appearance first);
  WPDFWidgetAnnot* FindGroup(std::u16string_view name) const;

  WPDFContentContext* context_;
  WPDFResources defaultResources_;
  std::vector<std::unique_ptr<WPDFWidgetAnnot>> fields_;
  // Radio buttons: their group's parent lists them.
  std::vector<std::unique_ptr<WPDFWidgetAnnot>> kidWidgets_;
  // Destroyed first, while the collections they ask are still there.
  std::array<std::unique_ptr<WPDFAppearance>, kAppearanceCount> appearances_;
};

// "5 0 R": an appearance entry naming one stream.
std::u16string ReferenceText(const WPDFObject& object);
// The "<< /On 5 0 R /Off 6 0 R >>" of an on/off button's appearance
// entries: the on state by its name, then /Off.
std::u16string OnOffAppearances(std::u16string_view onName, const WPDFObject* on,
                                const WPDFObject* off);

}  // namespace pympdf
