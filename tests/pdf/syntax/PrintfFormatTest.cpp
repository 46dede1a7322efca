#include "pdf/syntax/PrintfFormat.h"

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
  char buffer[4096];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

// Every number the writers produce must match C printf in the "C" locale.
TEST(PrintfFormat, MatchesPrintfByteForByte) {
  const char* doubleFormats[] = {"%.4f", "%.5f",   "%.3f",     "%.2f",  "%f",
                                 "%.0f", "%10.3f", "%-10.2f|", "%+.4f", "%010.4f",
                                 "%e",   "%.3e",   "%g",       "%.6g",  "%G"};
  const double doubles[] = {0.0, -0.0, -0.00001, 1.5, -2.25, 123456.789, 1e-7, 0.00005, 0.00015,
                            2.5e10, 1.0 / 3.0, -1e300, 72.0 / 254000.0,
                            // exact ties round half to even; near-ties must not
                            0.5, 2.5, 0.125, 0.375, 1.00005, 0.00025, 999999999999999.0, 1e15,
                            4.9e-324, 1e-310, 0.99999999995, 9.5, 612.00005,
                            // not for the exact fixed-point path
                            std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN()};
  for (const char* format : doubleFormats)
    for (double value : doubles)
      EXPECT_EQ(FormatText(format, value), Printf(format, value)) << format << " " << value;

  const char* intFormats[] = {"%i", "%d",   "%.10i", "%.5i", "%05d", "%-5d|", "%+d", "% d",
                              "%x", "%02x", "%X",    "%#x",  "%o",   "%u",    "%3i", "%.0d"};
  const int ints[] = {0, 1, -1, 42, -1234, 65535, 2147483647, -2147483647 - 1};
  for (const char* format : intFormats)
    for (int value : ints)
      EXPECT_EQ(FormatText(format, value), Printf(format, value)) << format << " " << value;

  // A 64-bit argument keeps its width under %i and %d.
  for (int64_t value : {INT64_MIN, INT64_MAX, int64_t{-1} << 40})
    EXPECT_EQ(FormatText("%i|%d", value, value), Printf("%lld", static_cast<long long>(value)) +
                                                     "|" +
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

// "#" keeps the decimal point of e, E, f, F, g and G even without
// decimals, and g and G keep their trailing zeros.
TEST(PrintfFormat, AlternateFormMatchesPrintf) {
  const char* formats[] = {"%#e",       "%#.0e",  "%#.0E", "%#.3e",   "%#g",
                           "%#.0g",     "%#.1g",  "%#.3G", "%#.10g",  "%#12.4g",
                           "%#-12.0g|", "%#+.2g", "%#.0f", "%#08.0f", "%#.0F"};
  const double values[] = {0.0,
                           -0.0,
                           1.0,
                           100.0,
                           0.5,
                           1.5,
                           9.9999995,
                           99999.5,
                           123456789.0,
                           0.0001,
                           0.00001234,
                           1e-300,
                           6.02e23,
                           -2.5,
                           4.9e-324,
                           1e308,
                           std::numeric_limits<double>::infinity()};
  for (const char* format : formats)
    for (double value : values)
      EXPECT_EQ(FormatText(format, value), Printf(format, value)) << format << " " << value;
}

// Counts of ten digits or more used to overflow an int. Up to the limits
// the output is printf's; beyond them the conversion is refused: nothing is
// written and its argument is used up.
TEST(PrintfFormat, WidthsAndPrecisionsBeyondTheLimitsAreRefused) {
  EXPECT_EQ(FormatText("%1024d", 7), Printf("%1024d", 7));
  EXPECT_EQ(FormatText("%.340f", 1e-300), Printf("%.340f", 1e-300));
  EXPECT_EQ(FormatText("%-1024.340e|", -1.0 / 3), Printf("%-1024.340e|", -1.0 / 3));
  EXPECT_EQ(FormatText("%.340i", -5), Printf("%.340i", -5));
  const char* refused[] = {"%1025d",         "%.341f",
                           "%2147483648d",   "%4294967297i",
                           "%.99999999999f", "%99999999999999999999.99999999999999999999e",
                           "%10000000000s"};
  for (const char* format : refused)
    EXPECT_EQ(FormatText((std::string("a") + format + "b%i").c_str(), 12, 34), "ab34") << format;
  EXPECT_EQ(FormatText("[%.99999999999s]", "text"), "[]");
}

// A double under an integer conversion is truncated like a cast; one with
// no integer value in range is refused rather than cast.
TEST(PrintfFormat, DoublesUnderIntegerConversions) {
  EXPECT_EQ(FormatText("%d %i %x %c", 3.9, -3.9, 255.0, 65.0), "3 -3 ff A");
  EXPECT_EQ(FormatText("%d", -0x1p63), Printf("%lld", static_cast<long long>(INT64_MIN)));
  const double outside[] = {std::numeric_limits<double>::quiet_NaN(),
                            std::numeric_limits<double>::infinity(), -1e300, 0x1p63, 1e19};
  for (double value : outside)
    for (const char* format : {"%d", "%i", "%u", "%x", "%X", "%o", "%c", "%5d"})
      EXPECT_EQ(FormatText((std::string("<") + format + ">%i").c_str(), value, 1), "<>1")
          << format << " " << value;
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

TEST(PrintfFormat, MissingArgumentsWriteNothing) { EXPECT_EQ(FormatText("a%ib%s"), "ab"); }

}  // namespace
}  // namespace pympdf
