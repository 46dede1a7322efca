#pragma once
// A list box or a combo box. Its options are pairs of an export value and
// the label a reader shows, in the host's order; the field's value is the
// export value of the selected option, and its appearance shows that
// option's label. Each option is written as an array of two literal
// strings, encrypted with the field's key like every other string of the
// file.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "interactive/WPDFTextBoxField.h"

namespace pympdf {

class WPDFFormControlAttributes;

class WPDFChoiceField : public WPDFTextBoxField {
 public:
  enum class Kind : uint8_t { kList, kCombo };

  struct Option {
    std::u16string value;
    std::u16string label;
  };
  struct Options {
    std::vector<Option> options;
    // The selected option; none when nothing is selected.
    std::optional<size_t> selected;

    const std::u16string& SelectedValue() const;
    const std::u16string& SelectedLabel() const;
  };

  WPDFChoiceField(WPDFContentContext* document, uint32_t objectNumber, uint32_t generation,
                  const tagRECT& rect, std::u16string name, Options options, Kind kind);

  bool WriteBody(WPDFFile* file) override;

  const Options& GetOptions() const { return options_; }
  Kind GetKind() const { return kind_; }

 private:
  Options options_;
  Kind kind_;
};

// The options of the host's second attribute list: "VALUE" begins an
// option, "LABEL" gives the current (last begun) one its label, or begins
// one with an empty value before the first "VALUE", and "SELECTED" with
// the value "<" selects the current one; other attributes are ignored.
WPDFChoiceField::Options ReadChoiceOptions(const WPDFFormControlAttributes& list);

}  // namespace pympdf
