// The formatter against the C library. The input describes a format of a
// few conversions (flags, width, precision, conversion, argument) with
// literal text between them: each conversion that C defines for its
// argument must come out as snprintf writes it, one past the limits must be
// refused (nothing written), and a double under an integer conversion,
// which C leaves undefined, must print as its truncation or be refused. A
// first byte of 0 instead hands the rest of the input to the formatter as a
// raw format, with one argument of every kind, for the sanitizers to watch.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "pdf/syntax/PrintfFormat.h"

namespace {

using pympdf::FormatArg;

class Input {
 public:
  Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool Empty() const { return at_ >= size_; }
  uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  uint64_t Bytes(int count) {
    uint64_t value = 0;
    for (int i = 0; i < count; ++i) value = (value << 8) | Byte();
    return value;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

std::string C(const char* format, auto... args) {
  char buffer[4096];
  const int n = std::snprintf(buffer, sizeof buffer, format, args...);
  if (n < 0 || static_cast<size_t>(n) >= sizeof buffer) std::abort();  // the case stays small
  return std::string(buffer, static_cast<size_t>(n));
}

// The count of a width or precision: mostly small, sometimes at or just
// past the limit, sometimes far past it.
int Count(Input& in, int limit) {
  const uint8_t kind = in.Byte();
  if (kind < 200) return kind % 40;
  if (kind < 230) return limit - 2 + kind % 4;  // limit - 2 to limit + 1
  return static_cast<int>(in.Bytes(2)) + (kind % 2 ? 0 : 3000000);
}

struct Piece {
  std::string format;  // the conversion as both formatters get it, then literal text
  std::string expected;
  FormatArg arg = FormatArg(0);
  std::string text;  // the argument of %s, which arg must view once the piece stays put
  bool isText = false;
};

double DoubleFrom(Input& in) {
  const uint64_t bits = in.Bytes(8);
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

Piece MakePiece(Input& in) {
  static const char kConversions[] = "diuxXocsfFeEgG";
  const char conversion = kConversions[in.Byte() % (sizeof kConversions - 1)];
  const bool isFloat = std::strchr("fFeEgG", conversion) != nullptr;
  const bool isInteger = std::strchr("diuxXo", conversion) != nullptr;
  const bool isSigned = conversion == 'd' || conversion == 'i';
  // Only what C defines: # for o x X and the floating conversions, 0 for
  // the numeric ones, no precision under %c.
  const uint8_t flags = in.Byte();
  std::string directive = "%";
  if (flags & 1) directive += '-';
  if (flags & 2) directive += '+';
  if (flags & 4) directive += ' ';
  if ((flags & 8) && (isFloat || isInteger)) directive += '0';
  if ((flags & 16) && (isFloat || std::strchr("oxX", conversion))) directive += '#';
  const uint8_t counts = in.Byte();
  int width = -1, precision = -1;
  if (counts & 1) width = Count(in, pympdf::kMaxFormatWidth);
  if ((counts & 2) && conversion != 'c') precision = Count(in, pympdf::kMaxFormatPrecision);
  if (width > 0) directive += std::to_string(width);  // a leading 0 would read as a flag
  if (precision >= 0) directive += "." + std::to_string(precision);
  const bool refused = width > pympdf::kMaxFormatWidth || precision > pympdf::kMaxFormatPrecision;

  Piece piece;
  const uint8_t type = in.Byte();
  const bool wide = type & 1;
  // Length modifiers tell C the argument's size; the formatter skips them.
  const std::string format = directive + (wide && isInteger ? "ll" : "") + conversion;
  piece.format = format;
  std::string expected;
  if (isInteger && (type & 6) == 6) {
    // A double, which C leaves undefined: its truncation, or refused.
    const double value = DoubleFrom(in);
    piece.arg = FormatArg(value);
    if (!refused && value >= -0x1p63 && value < 0x1p63) {
      const auto truncated = static_cast<long long>(value);
      const std::string wideFormat = directive + "ll" + conversion;
      expected = isSigned ? C(wideFormat.c_str(), truncated)
                          : C(wideFormat.c_str(), static_cast<unsigned long long>(truncated));
    }
  } else if (isSigned) {
    const int64_t value =
        wide ? static_cast<int64_t>(in.Bytes(8)) : static_cast<int32_t>(in.Bytes(4));
    piece.arg = FormatArg(value);
    if (!wide) piece.arg = FormatArg(static_cast<int32_t>(value));
    if (!refused)
      expected = wide ? C(format.c_str(), static_cast<long long>(value))
                      : C(format.c_str(), static_cast<int>(value));
  } else if (isInteger) {
    if (wide) {
      const uint64_t value = in.Bytes(8);
      piece.arg = FormatArg(value);
      if (!refused) expected = C(format.c_str(), static_cast<unsigned long long>(value));
    } else {
      // A negative int reads as the unsigned int of the same bits.
      const auto value = static_cast<int32_t>(in.Bytes(4));
      piece.arg = FormatArg(value);
      if (!refused) expected = C(format.c_str(), static_cast<unsigned>(value));
    }
  } else if (conversion == 'c') {
    const char value = static_cast<char>(in.Byte());
    piece.arg = FormatArg(value);
    if (!refused) expected = C(format.c_str(), static_cast<int>(static_cast<unsigned char>(value)));
  } else if (conversion == 's') {
    for (uint8_t n = in.Byte() % 24; n > 0; --n)
      piece.text += static_cast<char>('a' + in.Byte() % 26);
    piece.isText = true;
    if (!refused) expected = C(format.c_str(), piece.text.c_str());
  } else {
    const double value = DoubleFrom(in);
    piece.arg = FormatArg(value);
    if (!refused) expected = C(format.c_str(), value);
  }
  // Literal text, "%%" among it, which C writes as "%".
  for (uint8_t n = in.Byte() % 4; n > 0; --n) {
    const uint8_t c = in.Byte();
    if (c % 7 == 0) {
      piece.format += "%%";
      expected += '%';
    } else {
      const char printable = static_cast<char>(' ' + c % 94);
      piece.format += printable == '%' ? 'x' : printable;
      expected += printable == '%' ? 'x' : printable;
    }
  }
  piece.expected = expected;
  return piece;
}

void RawFormat(const uint8_t* data, size_t size) {
  const std::string format(reinterpret_cast<const char*>(data), size);
  const FormatArg args[] = {FormatArg(-7),
                            FormatArg(uint64_t{1} << 63),
                            FormatArg(1e300),
                            FormatArg(std::nan("")),
                            FormatArg("text"),
                            FormatArg('c'),
                            FormatArg(int64_t{INT64_MIN}),
                            FormatArg(-0.0)};
  std::string out;
  pympdf::AppendFormatted(out, format, args);
  // Every conversion is bounded by the limits, and there are at most as many
  // as arguments.
  if (out.size() > size + 8 * (pympdf::kMaxFormatWidth + 700)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  if (data[0] == 0) {
    RawFormat(data + 1, size - 1);
    return 0;
  }
  Input in(data + 1, size - 1);
  std::vector<Piece> pieces;
  pieces.reserve(4);  // the text arguments view strings inside the pieces
  for (int i = 0; i < 1 + data[0] % 4 && !in.Empty(); ++i) pieces.push_back(MakePiece(in));
  std::string format, expected;
  std::vector<FormatArg> args;
  for (const Piece& piece : pieces) {
    format += piece.format;
    expected += piece.expected;
    args.push_back(piece.isText ? FormatArg(std::string_view(piece.text)) : piece.arg);
  }
  std::string out;
  pympdf::AppendFormatted(out, format, args);
  if (out != expected) {
    std::fprintf(stderr, "format \"%s\"\n ours \"%s\"\n    C \"%s\"\n", format.c_str(), out.c_str(),
                 expected.c_str());
    std::abort();
  }
  return 0;
}
