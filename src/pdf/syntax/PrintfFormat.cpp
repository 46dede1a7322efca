#include "pdf/syntax/PrintfFormat.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>

namespace pympdf {

bool FormatArg::HasIntegerValue() const {
  // The truncated value must lie in [-2^63, 2^63); NaN fails both tests.
  return kind_ != Kind::Double || (double_ >= -0x1p63 && double_ < 0x1p63);
}

int64_t FormatArg::AsSigned() const {
  switch (kind_) {
    case Kind::Signed:
      return signed_;
    case Kind::Unsigned:
      return static_cast<int64_t>(unsigned_);
    case Kind::Double:
      return HasIntegerValue() ? static_cast<int64_t>(double_) : 0;
    case Kind::Char:
      return char_;
    case Kind::Text:
      return 0;
  }
  return 0;
}

uint64_t FormatArg::AsUnsigned() const {
  switch (kind_) {
    case Kind::Unsigned:
      return unsigned_;
    case Kind::Signed:
      return bytes_ >= 8 ? static_cast<uint64_t>(signed_)
                         : static_cast<uint64_t>(signed_) & ((uint64_t{1} << (bytes_ * 8)) - 1);
    default:
      return static_cast<uint64_t>(AsSigned());
  }
}

double FormatArg::AsDouble() const {
  switch (kind_) {
    case Kind::Double:
      return double_;
    case Kind::Signed:
      return static_cast<double>(signed_);
    case Kind::Unsigned:
      return static_cast<double>(unsigned_);
    default:
      return 0.0;
  }
}

namespace {

struct Spec {
  bool left = false, plus = false, space = false, zero = false, alt = false;
  int width = 0;
  int precision = -1;
  char conversion = 0;
};

// The text of one conversion, built on the stack: the writers format
// millions of numbers, and a heap string for each shows in every profile.
// Precisions are bounded (kMaxPrecision) so the buffer always suffices.
class Body {
 public:
  void Append(char c) {
    if (size_ < sizeof data_) data_[size_++] = c;
  }
  void Append(std::string_view text) {
    const size_t n = std::min(text.size(), sizeof data_ - size_);
    if (n == 0) return;
    std::memcpy(data_ + size_, text.data(), n);
    size_ += n;
  }
  void AppendRepeated(size_t count, char c) {
    const size_t n = std::min(count, sizeof data_ - size_);
    std::memset(data_ + size_, c, n);
    size_ += n;
  }
  size_t size() const { return size_; }
  char& operator[](size_t i) { return data_[i]; }
  operator std::string_view() const { return {data_, size_}; }

 private:
  char data_[768];
  size_t size_ = 0;
};

constexpr int kMaxPrecision = kMaxFormatPrecision;
constexpr int kMaxWidth = kMaxFormatWidth;

// Pads body (already holding sign/prefix followed by digits) to the width.
// prefixLength counts the sign and base prefix, before which zero padding
// must not go.
void AppendPadded(std::string& out, const Spec& spec, std::string_view body, size_t prefixLength,
                  bool zeroPadAllowed) {
  const size_t length = body.size();
  const size_t pad = spec.width > 0 && static_cast<size_t>(spec.width) > length
                         ? static_cast<size_t>(spec.width) - length
                         : 0;
  if (spec.left) {
    out.append(body);
    out.append(pad, ' ');
  } else if (spec.zero && zeroPadAllowed) {
    out.append(body.substr(0, prefixLength));
    out.append(pad, '0');
    out.append(body.substr(prefixLength));
  } else {
    out.append(pad, ' ');
    out.append(body);
  }
}

void AppendInteger(std::string& out, const Spec& spec, const FormatArg& arg) {
  char digits[72];
  bool negative = false;
  uint64_t magnitude = 0;
  int base = 10;
  const char c = spec.conversion;
  if (c == 'd' || c == 'i') {
    const int64_t v = arg.AsSigned();
    negative = v < 0;
    magnitude = negative ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
  } else {
    magnitude = arg.AsUnsigned();
    if (c == 'x' || c == 'X') base = 16;
    if (c == 'o') base = 8;
  }
  auto [end, ec] = std::to_chars(digits, digits + sizeof digits, magnitude, base);
  std::string_view number(digits, static_cast<size_t>(end - digits));
  Body body;
  if (negative) body.Append('-');
  else if (spec.plus && (c == 'd' || c == 'i')) body.Append('+');
  else if (spec.space && (c == 'd' || c == 'i')) body.Append(' ');
  if (spec.alt && magnitude != 0 && base == 16) body.Append((c == 'X') ? "0X" : "0x");
  const size_t prefix = body.size();
  if (spec.precision == 0 && magnitude == 0) number = {};
  const auto precision = static_cast<size_t>(spec.precision);
  if (spec.precision > 0 && number.size() < precision)
    body.AppendRepeated(precision - number.size(), '0');
  if (spec.alt && base == 8 && (body.size() == prefix) && (number.empty() || number[0] != '0'))
    body.Append('0');
  const size_t start = body.size();
  body.Append(number);
  if (c == 'X')
    for (size_t i = start; i < body.size(); ++i)
      if (body[i] >= 'a' && body[i] <= 'f') body[i] = static_cast<char>(body[i] - 'a' + 'A');
  AppendPadded(out, spec, body, prefix, spec.precision < 0);
}

constexpr uint64_t kPowersOfTen[] = {1,      10,      100,      1000,      10000,
                                     100000, 1000000, 10000000, 100000000, 1000000000};

constexpr auto kPowersOfTen64 = [] {
  std::array<uint64_t, 20> powers{};
  uint64_t power = 1;
  for (uint64_t& p : powers) {
    p = power;
    power *= 10;
  }
  return powers;
}();

// "00" to "99": two digits at a time halve the divisions.
constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

// Exactly Count decimal digits of value (below 10^Count), leading zeros
// included, unrolled at compile time.
template <int Count>
void FixedDigits(uint64_t value, char* out) {
  if constexpr (Count >= 2) {
    FixedDigits<Count - 2>(value / 100, out);
    std::memcpy(out + Count - 2, &kDigitPairs[2 * (value % 100)], 2);
  } else if constexpr (Count == 1) {
    out[0] = static_cast<char>('0' + value);
  }
}

// The decimal digits of value, without leading zeros; answers how many.
size_t WholeDigits(uint64_t value, char* out) {
  size_t length = 1;
  while (length < 20 && value >= kPowersOfTen64[length]) ++length;
  char* p = out + length;
  while (value >= 100) {
    p -= 2;
    std::memcpy(p, &kDigitPairs[2 * (value % 100)], 2);
    value /= 100;
  }
  if (value >= 10) {
    std::memcpy(p - 2, &kDigitPairs[2 * value], 2);
  } else {
    p[-1] = static_cast<char>('0' + value);
  }
  return length;
}

// Whole part and Precision decimals of a value scaled by 10^Precision;
// the divisor is a constant, so no division instruction is needed.
template <int Precision>
size_t AppendScaled(unsigned __int128 scaled, char* out) {
  constexpr uint64_t kScale = kPowersOfTen[Precision];
  uint64_t whole, fraction;
  if (scaled >> 64 == 0) {  // the usual case: 64-bit arithmetic suffices
    const auto narrow = static_cast<uint64_t>(scaled);
    whole = narrow / kScale;
    fraction = narrow % kScale;
  } else {
    whole = static_cast<uint64_t>(scaled / kScale);
    fraction = static_cast<uint64_t>(scaled % kScale);
  }
  const size_t length = WholeDigits(whole, out);
  if constexpr (Precision == 0) {
    return length;
  } else {
    out[length] = '.';
    FixedDigits<Precision>(fraction, out + length + 1);
    return length + 1 + Precision;
  }
}

// "%.<precision>f" of a magnitude below 1e15 with at most nine decimals,
// the form of nearly every number in a content stream, computed exactly:
// the double is m * 2^e, so m * 10^precision * 2^e is rounded in integer
// arithmetic, half to even as printf rounds. Answers the length written
// (at most 30 characters), or 0 when the value is outside that range and
// the general path must serve.
size_t FormatFixedExactly(double magnitude, int precision, char* out) {
  if (precision < 0 || precision > 9 || !(magnitude < 1e15)) return 0;
  const auto bits = std::bit_cast<uint64_t>(magnitude);
  const int biased = static_cast<int>(bits >> 52);
  uint64_t mantissa = bits & ((uint64_t{1} << 52) - 1);
  int exponent = -1074;
  if (biased != 0) {
    mantissa |= uint64_t{1} << 52;
    exponent = biased - 1075;
  }
  using u128 = unsigned __int128;
  const u128 scaled = static_cast<u128>(mantissa) * kPowersOfTen[precision];
  u128 rounded = 0;
  if (exponent >= 0) {
    rounded = scaled << exponent;  // below 1e15 * 1e9: fits
  } else if (-exponent < 120) {
    const int shift = -exponent;
    rounded = scaled >> shift;
    const u128 remainder = scaled & ((static_cast<u128>(1) << shift) - 1);
    const u128 half = static_cast<u128>(1) << (shift - 1);
    if (remainder > half || (remainder == half && (rounded & 1) != 0)) ++rounded;
  }  // else far below half a unit of the last place: rounds to 0
  switch (precision) {
    case 0:
      return AppendScaled<0>(rounded, out);
    case 1:
      return AppendScaled<1>(rounded, out);
    case 2:
      return AppendScaled<2>(rounded, out);
    case 3:
      return AppendScaled<3>(rounded, out);
    case 4:
      return AppendScaled<4>(rounded, out);
    case 5:
      return AppendScaled<5>(rounded, out);
    case 6:
      return AppendScaled<6>(rounded, out);
    case 7:
      return AppendScaled<7>(rounded, out);
    case 8:
      return AppendScaled<8>(rounded, out);
    default:
      return AppendScaled<9>(rounded, out);
  }
}

// The digits of a width or a precision. A count above limit refuses the
// conversion rather than overflowing an int or asking for a field of
// gigabytes; the digits are consumed either way.
int ReadCount(std::string_view format, size_t& i, int limit, bool& refused) {
  int count = 0;
  for (; i < format.size() && format[i] >= '0' && format[i] <= '9'; ++i)
    if (count <= limit) count = count * 10 + (format[i] - '0');
  if (count > limit) refused = true;
  return count;
}

// The output of one call collects in a small local block that goes to the
// string in one piece: a content-stream line is many short literal and
// number pieces, and a string append for each costs more than the piece.
class Staged {
 public:
  static constexpr size_t kLongestPiece = 32;

  explicit Staged(std::string& out) : out_(out) {}
  ~Staged() { Flush(); }
  Staged(const Staged&) = delete;
  Staged& operator=(const Staged&) = delete;

  void Put(char c) {
    if (used_ == sizeof block_) Flush();
    block_[used_++] = c;
  }
  // Room for a piece of at most kLongestPiece characters; Commit says how
  // many were written.
  char* Room() {
    if (used_ + kLongestPiece > sizeof block_) Flush();
    return block_ + used_;
  }
  void Commit(size_t count) { used_ += count; }
  // The string itself, with everything staged so far in it.
  std::string& Flushed() {
    Flush();
    return out_;
  }

 private:
  void Flush() {
    out_.append(block_, used_);
    used_ = 0;
  }

  std::string& out_;
  char block_[256];
  size_t used_ = 0;
};

// A '.' after the first digit, for the alternate form of a number that
// has no decimals: "1e+05" becomes "1.e+05".
size_t InsertPointAfterFirstDigit(char* digits, size_t length) {
  std::memmove(digits + 2, digits + 1, length - 1);
  digits[1] = '.';
  return length + 1;
}

// "%#g": as "%g", but trailing zeros stay and a decimal point is always
// written. The style follows C's rule on the exponent X that the value has
// once rounded to P significant digits: fixed with P - 1 - X decimals when
// P > X >= -4, else scientific with P - 1.
size_t FormatAlternateGeneral(double magnitude, int precision, char* digits, size_t size) {
  const int p = precision == 0 ? 1 : precision;
  const auto scientific =
      std::to_chars(digits, digits + size, magnitude, std::chars_format::scientific, p - 1);
  if (scientific.ec != std::errc()) return 0;
  const char* e = std::find(digits, scientific.ptr, 'e');
  int exponent = 0;
  std::from_chars(e + (e[1] == '+' ? 2 : 1), scientific.ptr, exponent);
  if (p > exponent && exponent >= -4) {
    const auto fixed = std::to_chars(digits, digits + size - 1, magnitude, std::chars_format::fixed,
                                     p - 1 - exponent);
    if (fixed.ec != std::errc()) return 0;
    auto length = static_cast<size_t>(fixed.ptr - digits);
    if (p - 1 - exponent == 0) digits[length++] = '.';
    return length;
  }
  const auto length = static_cast<size_t>(scientific.ptr - digits);
  return p == 1 && length + 1 < size ? InsertPointAfterFirstDigit(digits, length) : length;
}

void AppendFloat(std::string& out, const Spec& spec, double value) {
  const char c = spec.conversion;
  const bool upper = c == 'F' || c == 'E' || c == 'G';
  Body body;
  if (std::signbit(value)) body.Append('-');
  else if (spec.plus) body.Append('+');
  else if (spec.space) body.Append(' ');
  const size_t prefix = body.size();
  const double magnitude = std::fabs(value);
  if (!std::isfinite(value)) {
    body.Append(std::isnan(value) ? (upper ? "NAN" : "nan") : (upper ? "INF" : "inf"));
    AppendPadded(out, spec, body, prefix, false);
    return;
  }
  const int precision = spec.precision < 0 ? 6 : spec.precision;
  std::chars_format format = std::chars_format::fixed;
  if (c == 'e' || c == 'E') format = std::chars_format::scientific;
  if (c == 'g' || c == 'G') format = std::chars_format::general;
  char digits[700];
  size_t length = 0;
  if (format == std::chars_format::fixed) length = FormatFixedExactly(magnitude, precision, digits);
  if (length == 0 && format == std::chars_format::general && spec.alt) {
    length = FormatAlternateGeneral(magnitude, precision, digits, sizeof digits);
  } else if (length == 0) {
    const int used = (format == std::chars_format::general && precision == 0) ? 1 : precision;
    // One byte stays free for the alternate form's point.
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits - 1, magnitude, format, used);
    length = ec == std::errc() ? static_cast<size_t>(end - digits) : 0;
    // "#": a decimal point even when no decimals follow.
    if (spec.alt && precision == 0 && length > 0) {
      if (format == std::chars_format::fixed) digits[length++] = '.';
      if (format == std::chars_format::scientific)
        length = InsertPointAfterFirstDigit(digits, length);
    }
  } else if (spec.alt && precision == 0) {
    digits[length++] = '.';
  }
  body.Append(std::string_view(digits, length));
  if (upper)
    for (size_t i = prefix; i < body.size(); ++i)
      if (body[i] >= 'a' && body[i] <= 'z') body[i] = static_cast<char>(body[i] - 'a' + 'A');
  AppendPadded(out, spec, body, prefix, true);
}

}  // namespace

size_t FormatFixed(double value, int precision, char* out) {
  const size_t sign = std::signbit(value) ? 1 : 0;
  out[0] = '-';
  const size_t length = FormatFixedExactly(std::fabs(value), precision, out + sign);
  return length == 0 ? 0 : sign + length;
}

void AppendFormatted(std::string& out, std::string_view format, std::span<const FormatArg> args) {
  Staged staged(out);
  size_t next = 0;
  size_t i = 0;
  const size_t size = format.size();
  while (i < size) {
    if (format[i] != '%') {
      staged.Put(format[i++]);
      continue;
    }
    if (++i >= size) break;
    if (format[i] == '%') {
      staged.Put('%');
      ++i;
      continue;
    }
    // The conversions that fill content streams, "%.<digit>f" and "%i" or
    // "%d" without flags or width, go straight in.
    if (next < args.size()) {
      const FormatArg& arg = args[next];
      const char c = format[i];
      if ((c == 'i' || c == 'd') && arg.kind() == FormatArg::Kind::Signed) {
        char* room = staged.Room();
        staged.Commit(
            static_cast<size_t>(std::to_chars(room, room + 24, arg.AsSigned()).ptr - room));
        ++next;
        ++i;
        continue;
      }
      if (c == '.' && i + 2 < size && format[i + 2] == 'f' && format[i + 1] >= '0' &&
          format[i + 1] <= '9' && arg.kind() == FormatArg::Kind::Double) {
        const size_t length = FormatFixed(arg.AsDouble(), format[i + 1] - '0', staged.Room());
        if (length > 0) {
          staged.Commit(length);
          ++next;
          i += 3;
          continue;
        }
      }
    }
    std::string& out = staged.Flushed();
    Spec spec;
    for (; i < format.size(); ++i) {
      const char f = format[i];
      if (f == '-') spec.left = true;
      else if (f == '+') spec.plus = true;
      else if (f == ' ') spec.space = true;
      else if (f == '0') spec.zero = true;
      else if (f == '#') spec.alt = true;
      else break;
    }
    bool refused = false;
    spec.width = ReadCount(format, i, kMaxWidth, refused);
    if (i < format.size() && format[i] == '.') {
      ++i;
      spec.precision = ReadCount(format, i, kMaxPrecision, refused);
    }
    while (i < format.size() && (format[i] == 'l' || format[i] == 'h' || format[i] == 'z' ||
                                 format[i] == 'j' || format[i] == 't' || format[i] == 'L'))
      ++i;
    if (i >= format.size()) break;
    spec.conversion = format[i++];
    // A conversion without an argument writes nothing rather than reading
    // past the list.
    if (next >= args.size()) continue;
    const FormatArg& arg = args[next++];
    const bool integral =
        std::string_view("diuxXoc").find(spec.conversion) != std::string_view::npos;
    if (refused || (integral && !arg.HasIntegerValue())) continue;
    switch (spec.conversion) {
      case 'd':
      case 'i':
      case 'u':
      case 'x':
      case 'X':
      case 'o':
        AppendInteger(out, spec, arg);
        break;
      case 'f':
      case 'F':
      case 'e':
      case 'E':
      case 'g':
      case 'G':
        AppendFloat(out, spec, arg.AsDouble());
        break;
      case 's': {
        std::string_view text = arg.AsText();
        if (spec.precision >= 0 && text.size() > static_cast<size_t>(spec.precision))
          text = text.substr(0, static_cast<size_t>(spec.precision));
        AppendPadded(out, spec, text, 0, false);
        break;
      }
      case 'c': {
        const char ch = arg.AsChar();
        AppendPadded(out, spec, std::string_view(&ch, 1), 0, false);
        break;
      }
      default:
        break;
    }
  }
}

}  // namespace pympdf
