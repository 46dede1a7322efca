#pragma once
// Base of the fields that show one text in a white box with a thin black
// border, in Helvetica 12 clipped to the inside: text fields show their
// value, list and combo boxes the label of their selected option. The
// field owns its one appearance stream and writes it right after itself,
// unless the export is linearized. Multiline text stands on one line too.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "interactive/WPDFAppearance.h"
#include "interactive/WPDFWidgetAnnot.h"

namespace pympdf {

class WPDFTextBoxField : public WPDFWidgetAnnot {
 public:
  WPDFTextBoxField(WPDFContentContext* document, uint32_t objectNumber, uint32_t generation,
                   const tagRECT& rect, std::string_view classLabel, std::u16string name);
  ~WPDFTextBoxField() override;

  // Makes the appearance showing the text (as the host gave it); false
  // when it or its font could not be made.
  bool BuildAppearance(std::u16string_view text);

  // /AP names the stream when it exists.
  bool BeginObject(WPDFFile* file) override;
  // The dictionary's end is the answer; the stream follows it unless the
  // export is linearized.
  bool EndObject(WPDFFile* file) override;

  WPDFAppearance* Appearance() const { return appearance_.get(); }

 protected:
  // /MK and /DA, the entries the kinds end with.
  void WriteBoxLook(WPDFDictionaryWriter& dictionary);

 private:
  WPDFContentContext* context_;
  std::unique_ptr<WPDFAppearance> appearance_;
};

}  // namespace pympdf
