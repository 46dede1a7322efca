#pragma once
// What the host hands the form-field entry of the device port for one form
// control: the kind of control, its rectangle and one or two attribute
// buffers. An attribute buffer lists named texts in the style of a web
// form ("NAME", "VALUE", "CHECKED"; list and combo boxes add a second list
// of "VALUE", "LABEL" and "SELECTED"). FormAttributeBuffer builds one.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace pympdf {

// The operation codes of the form-field entry.
namespace FormControlCode {
inline constexpr int32_t kCheckBox = 0;
inline constexpr int32_t kRadioButton = 1;
inline constexpr int32_t kTextField = 2;
inline constexpr int32_t kTextFieldAlternative = 3;
inline constexpr int32_t kPushButton = 4;
inline constexpr int32_t kSubmitButton = 5;
inline constexpr int32_t kResetButton = 7;
inline constexpr int32_t kListBox = 9;
inline constexpr int32_t kComboBox = 10;
inline constexpr int32_t kMultiLineTextField = 11;
}  // namespace FormControlCode

// A 32-bit count, then for every attribute its name and its value, each a
// 32-bit count of UTF-16 units with the terminating NUL, then those units;
// little-endian throughout.
class FormAttributeBuffer {
 public:
  FormAttributeBuffer() { AppendInt32(0); }

  FormAttributeBuffer& Add(std::u16string_view name, std::u16string_view value) {
    AppendText(name);
    AppendText(value);
    const int32_t count = ++count_;
    for (size_t i = 0; i < 4; ++i) bytes_[i] = static_cast<uint8_t>(count >> (8 * i));
    return *this;
  }

  const uint8_t* Data() const { return bytes_.data(); }
  size_t Size() const { return bytes_.size(); }

 private:
  void AppendInt32(int32_t value) {
    for (size_t i = 0; i < 4; ++i) bytes_.push_back(static_cast<uint8_t>(value >> (8 * i)));
  }
  void AppendText(std::u16string_view text) {
    AppendInt32(static_cast<int32_t>(text.size() + 1));
    for (char16_t unit : text) {
      bytes_.push_back(static_cast<uint8_t>(unit & 0xFF));
      bytes_.push_back(static_cast<uint8_t>(unit >> 8));
    }
    bytes_.push_back(0);
    bytes_.push_back(0);
  }

  std::vector<uint8_t> bytes_;
  int32_t count_ = 0;
};

// The first argument of the form-field entry: the two buffers with their
// sizes in bytes. The second list may be missing (null).
struct FormControlBuffers {
  const uint8_t* primary = nullptr;
  size_t primarySize = 0;
  const uint8_t* secondary = nullptr;
  size_t secondarySize = 0;
};

}  // namespace pympdf
