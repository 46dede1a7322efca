#pragma once
// The named attributes the host describes one form control with, in the
// style of a web form ("NAME", "VALUE", "CHECKED"), read from the host's
// attribute buffer: a 32-bit count, then for every attribute its name and
// its value, each a 32-bit count of UTF-16 units (the terminating NUL
// included) followed by those units, all little-endian. The buffer comes
// from outside: a text ends at its NUL or at its length, whichever comes
// first, and a buffer whose counts overrun it or pass a sane cap is
// refused whole.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pympdf {

class WPDFFormControlAttributes {
 public:
  // No control has anywhere near this many attributes, nor a text this long.
  static constexpr int32_t kMaxCount = 4096;
  static constexpr int32_t kMaxLength = 65536;

  struct Attribute {
    std::u16string name;
    std::u16string value;
  };

  // Replaces the list with the buffer's; a count below 1 gives an empty
  // list. False for a malformed buffer, which leaves the list empty.
  bool Parse(std::span<const uint8_t> buffer);

  const std::vector<Attribute>& Attributes() const { return attributes_; }

  // The host usually puts "NAME" second, "VALUE" third and "CHECKED"
  // fourth: that place is tried first, then the first attribute of the
  // name. Null when there is none.
  const std::u16string* GetName() const { return Find(u"NAME", 1); }
  const std::u16string* GetValue() const { return Find(u"VALUE", 2); }
  // "CHECKED" whose value begins with "<".
  bool IsChecked() const;
  // The value of the first attribute of that name; null when there is none.
  const std::u16string* FirstValue(std::u16string_view name) const;

 private:
  const std::u16string* Find(std::u16string_view name, size_t usualIndex) const;

  std::vector<Attribute> attributes_;
};

}  // namespace pympdf
