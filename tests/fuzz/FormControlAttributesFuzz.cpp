// The attribute buffer of a form control on any bytes: the parse never
// reads past the buffer, and what it accepts holds no NUL in its texts,
// no more attributes than the buffer could hold and no text longer than
// the cap.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "interactive/WPDFFormControlAttributes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using pympdf::WPDFFormControlAttributes;
  WPDFFormControlAttributes attributes;
  const bool accepted = attributes.Parse(std::span(data, size));
  if (!accepted && !attributes.Attributes().empty()) std::abort();
  if (attributes.Attributes().size() * 8 + 4 > size && !attributes.Attributes().empty())
    std::abort();
  for (const auto& attribute : attributes.Attributes())
    for (const auto* text : {&attribute.name, &attribute.value})
      if (text->size() > WPDFFormControlAttributes::kMaxLength ||
          text->find(u'\0') != std::u16string::npos)
        std::abort();
  // The lookups on whatever was read.
  (void)attributes.GetName();
  (void)attributes.GetValue();
  (void)attributes.IsChecked();
  return 0;
}
