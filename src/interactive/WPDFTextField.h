#pragma once
// A text field, on one line or on several: its value is both its current
// and its default value, and the text its appearance shows.

#include <cstdint>
#include <string>

#include "interactive/WPDFTextBoxField.h"

namespace pympdf {

class WPDFTextField : public WPDFTextBoxField {
 public:
  enum class Lines : uint8_t { kSingle, kMultiple };

  WPDFTextField(WPDFContentContext* document, uint32_t objectNumber, uint32_t generation,
                const tagRECT& rect, std::u16string name, std::u16string value, Lines lines);

  bool WriteBody(WPDFFile* file) override;

  const std::u16string& Value() const { return value_; }
  Lines GetLines() const { return lines_; }

 private:
  std::u16string value_;
  Lines lines_;
};

}  // namespace pympdf
