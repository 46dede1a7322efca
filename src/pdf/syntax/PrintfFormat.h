#pragma once
// printf-compatible formatting that is byte-identical to C printf in the "C"
// locale whatever locale the host process set, and type-safe: every argument
// is captured with its type, so a mismatched conversion can never read
// garbage. Supports the flags - + space 0 #, width, precision and the
// conversions d i u x X o c s f F e E g G and %%; length modifiers are
// skipped, as each argument keeps its own type and size.
//
// A conversion the formatter will not serve is refused: it writes nothing
// and uses up its argument. That is a width above kMaxFormatWidth or a
// precision above kMaxFormatPrecision (more digits would overflow the
// count or ask for a field of any size), and a double under d i u x X o c
// that is not a number or whose integer part lies outside the 64-bit
// range. A conversion with no argument left writes nothing either.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace pympdf {

inline constexpr int kMaxFormatWidth = 1024;
inline constexpr int kMaxFormatPrecision = 340;

class FormatArg {
 public:
  enum class Kind { Signed, Unsigned, Double, Text, Char };

  template <typename T>
  requires(std::is_integral_v<T> && !std::is_same_v<T, char> && !std::is_same_v<T, bool>)
      FormatArg(T value) {  // NOLINT(google-explicit-constructor)
    if constexpr (std::is_signed_v<T>) {
      kind_ = Kind::Signed;
      signed_ = value;
      bytes_ = sizeof(T);
    } else {
      kind_ = Kind::Unsigned;
      unsigned_ = value;
    }
  }
  FormatArg(bool value) : kind_(Kind::Signed), signed_(value ? 1 : 0) {}
  FormatArg(char value) : kind_(Kind::Char), char_(value) {}
  FormatArg(double value) : kind_(Kind::Double), double_(value) {}
  FormatArg(float value) : kind_(Kind::Double), double_(value) {}
  FormatArg(const char* text) : kind_(Kind::Text), text_(text ? text : "(null)") {}
  FormatArg(std::string_view text) : kind_(Kind::Text), text_(text) {}
  FormatArg(const std::string& text) : kind_(Kind::Text), text_(text) {}

  Kind kind() const { return kind_; }
  // False for a double that is not a number or whose integer part lies
  // outside the 64-bit range; AsSigned then answers 0.
  bool HasIntegerValue() const;
  // A double is truncated toward zero.
  int64_t AsSigned() const;
  uint64_t AsUnsigned() const;
  double AsDouble() const;
  std::string_view AsText() const { return kind_ == Kind::Text ? text_ : std::string_view(); }
  char AsChar() const { return kind_ == Kind::Char ? char_ : static_cast<char>(AsSigned()); }

 private:
  Kind kind_;
  // Size of the original integer: printf reads a negative int under %x or
  // %u as an unsigned int of the same width.
  uint8_t bytes_ = 8;
  union {
    int64_t signed_;
    uint64_t unsigned_;
    double double_;
    char char_;
  };
  std::string_view text_;
};

// "%.<precision>f" of value for a precision of 0 to 9, byte for byte as
// printf writes it, into out (room for 32 characters); answers the length,
// or 0 when the value is not finite or its magnitude reaches 1e15, which
// only the general formatter serves.
size_t FormatFixed(double value, int precision, char* out);

// Appends the formatted text to out.
void AppendFormatted(std::string& out, std::string_view format, std::span<const FormatArg> args);

template <typename... Args>
std::string FormatText(std::string_view format, const Args&... args) {
  const FormatArg list[] = {FormatArg(args)..., FormatArg(0)};
  std::string out;
  AppendFormatted(out, format, std::span<const FormatArg>(list, sizeof...(Args)));
  return out;
}

}  // namespace pympdf
