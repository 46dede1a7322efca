#include "pdf/PrintfFormat.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

namespace pympdf {
namespace {

template <typename T>
std::string Printf(const char* format, T value) {
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

// Every number the writers produce must match C printf in the "C" locale.
TEST(PrintfFormat, MatchesPrintfByteForByte) {
  const char* doubleFormats[] = {"%.4f", "%.5f", "%.3f", "%.2f", "%f", "%.0f", "%10.3f",
                                 "%-10.2f|", "%+.4f", "%010.4f", "%e", "%.3e", "%g", "%.6g", "%G"};
  const double doubles[] = {0.0, -0.0, -0.00001, 1.5, -2.25, 123456.789, 1e-7, 0.00005,
                            0.00015, 2.5e10, 1.0 / 3.0, -1e300, 72.0 / 254000.0,
                            // exact ties round half to even; near-ties must not
                            0.5, 2.5, 0.125, 0.375, 1.00005, 0.00025, 999999999999999.0,
                            1e15, 4.9e-324, 1e-310, 0.99999999995, 9.5, 612.00005,
                            // not for the exact fixed-point path
                            std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN()};
  for (const char* format : doubleFormats)
    for (double value : doubles)
      EXPECT_EQ(FormatText(format, value), Printf(format, value)) << format << " " << value;

  const char* intFormats[] = {"%i", "%d", "%.10i", "%.5i", "%05d", "%-5d|", "%+d", "% d", "%x",
                              "%02x", "%X", "%#x", "%o", "%u", "%3i", "%.0d"};
  const int ints[] = {0, 1, -1, 42, -1234, 65535, 2147483647, -2147483647 - 1};
  for (const char* format : intFormats)
    for (int value : ints)
      EXPECT_EQ(FormatText(format, value), Printf(format, value)) << format << " " << value;

  // A 64-bit argument keeps its width under %i and %d.
  for (int64_t value : {INT64_MIN, INT64_MAX, int64_t{-1} << 40})
    EXPECT_EQ(FormatText("%i|%d", value, value), Printf("%lld", static_cast<long long>(value)) + "|" +
                                                     Printf("%lld", static_cast<long long>(value)));
  EXPECT_EQ(FormatText("%s|%5s|%-5s|%.2s", "ab", "cd", "ef", "ghij"), "ab|   cd|ef   |gh");
  EXPECT_EQ(FormatText("%c%%%c", 'a', 'b'), "a%b");
  EXPECT_EQ(FormatText("%%%%EOF"), "%%EOF");
  EXPECT_EQ(FormatText("%.10i %.5i %c\r\n", 1234u, 0, 'n'), "0000001234 00000 n\r\n");
}

// The exact fixed-point path against printf over many values of the forms
// content streams hold: host units turned into points.
TEST(PrintfFormat, FixedPointMatchesPrintfOverManyValues) {
  uint64_t state = 88172645463325252ull;
  for (int i = 0; i < 50000; ++i) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    const double units = static_cast<double>(static_cast<int64_t>(state % 40000000) - 20000000);
    const double value = i % 2 ? units / 254000.0 * 72.0 : units / 65536.0;
    for (const char* format : {"%.4f", "%.5f", "%.0f", "%.2f", "%.9f"})
      ASSERT_EQ(FormatText(format, value), Printf(format, value)) << format << " " << value;
  }
}

TEST(PrintfFormat, IgnoresTheProcessLocale) {
  const char* german = std::setlocale(LC_ALL, "de_DE.UTF-8");
  if (german == nullptr) GTEST_SKIP() << "de_DE.UTF-8 is not generated on this machine";
  // Under this locale printf itself writes a comma: the formatter must not.
  EXPECT_EQ(Printf("%.4f", 1.5), "1,5000");
  EXPECT_EQ(FormatText("%.5f %.5f %.5f %.5f %.4f %.4f cm\r\n", 1.0, 0.0, -0.0, 1.0, 12.5, -3.25),
            "1.00000 0.00000 -0.00000 1.00000 12.5000 -3.2500 cm\r\n");
  std::setlocale(LC_ALL, "C");
}

TEST(PrintfFormat, MissingArgumentsWriteNothing) {
  EXPECT_EQ(FormatText("a%ib%s"), "ab");
}

}  // namespace
}  // namespace pympdf
