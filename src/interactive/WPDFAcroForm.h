#pragma once
// The document's interactive form: the catalog's /AcroForm. It lists the
// top-level fields (check boxes and the parent field of every radio group;
// a group's buttons are its parent's kids), carries the default appearance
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

// The "<< /On 5 0 R /Off 6 0 R >>" of an on/off button's appearance
// entries: the on state by its name, then /Off.
std::u16string OnOffAppearances(std::u16string_view onName, const WPDFObject* on,
                                const WPDFObject* off);

}  // namespace pympdf
