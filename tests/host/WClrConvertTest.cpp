// Colour conversions through a context's profiles: within one model only
// the units change; across models the profiles decide, and a context whose
// profile cannot be used converts as the application's defaults do.

#include "host/color/WClrConvert.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "support/ProfileFiles.h"

namespace pympdf {
namespace {

using ColorSystem::ColorContext;
using ColorSystem::ColorModel;

// Without a context argument the conversion runs on the defaults, which the profile test uses as
// its reference.
CLR_COLORSPEC Convert(const CLR_COLORSPEC& in, uint16_t target, const ColorContext& context = {}) {
  CLR_COLORSPEC out;
  WClrConvert::ConvertColorSpec(out, target, in, context);
  return out;
}

::testing::AssertionResult Within(const CLR_COLORSPEC& got, uint16_t type,
                                  std::array<int, 4> expected, int tolerance) {
  // All four components are compared, including those the model does not use, so the expected
  // values carry zeros there.
  bool ok = got.type == type;
  for (size_t i = 0; i < 4; ++i) ok &= std::abs(got.components[i] - expected[i]) <= tolerance;
  if (ok) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "type " << got.type << ": " << int{got.components[0]} << " " << int{got.components[1]}
         << " " << int{got.components[2]} << " " << int{got.components[3]};
}

TEST(WClrConvert, ColoursInTheModelAskedFor) {
  struct Case {
    const char* name;
    CLR_COLORSPEC in;
    uint16_t target;
    std::array<int, 4> expected;
    int tolerance;
  };
  // In this form 128 stands for zero on both colour axes, so full lightness with 128, 128 is
  // white.
  const CLR_COLORSPEC lab255{WClrConvert::kLab255, {255, 128, 128, 0}, 100};
  CLR_COLORSPEC registration = CLR_COLORSPEC::MakeREGCOLOR();
  registration.SetDensity(40);
  // Changes of unit within CMYK allow no tolerance: 50 percent is 127.5, rounded to 128, and 128 /
  // 2.55 is 50.2, which returns to 50. Conversions that go through profiles are allowed a few
  // units.
  const Case cases[] = {
      {"CMYK percent to 0 to 255",
       CLR_COLORSPEC::MakeCMYK(100, 50, 0, 20),
       CLR_COLORSPEC::kCMYK255,
       {255, 128, 0, 51},
       0},
      {"CMYK 0 to 255 to percent",
       CLR_COLORSPEC::MakeCMYK255(255, 128, 0, 51),
       CLR_COLORSPEC::kCMYKPercent,
       {100, 50, 0, 20},
       0},
      {"registration: its density on every plate",
       registration,
       CLR_COLORSPEC::kCMYKPercent,
       {40, 40, 40, 40},
       0},
      {"white RGB to gray",
       CLR_COLORSPEC::MakeRGB(255, 255, 255),
       CLR_COLORSPEC::kGray,
       {255, 0, 0, 0},
       1},
      {"black RGB to gray", CLR_COLORSPEC::MakeRGB(0, 0, 0), CLR_COLORSPEC::kGray, {0, 0, 0, 0}, 1},
      {"sRGB red to CMYK",
       CLR_COLORSPEC::MakeRGB(255, 0, 0),
       CLR_COLORSPEC::kCMYKPercent,
       {0, 100, 100, 0},
       3},
      {"gray 128 to RGB", CLR_COLORSPEC::MakeGRAY(128), CLR_COLORSPEC::kRGB, {128, 128, 128, 0}, 2},
      {"Lab white to RGB", lab255, CLR_COLORSPEC::kRGB, {255, 255, 255, 0}, 2},
      {"unknown target: unchanged", CLR_COLORSPEC::MakeRGB(1, 2, 3), 99, {1, 2, 3, 0}, 0},
  };
  for (const Case& c : cases) {
    // The target 99 stands for no model, and the result must keep the input's type, RGB in that
    // case.
    const uint16_t type = c.target == 99 ? CLR_COLORSPEC::kRGB : c.target;
    EXPECT_TRUE(Within(Convert(c.in, c.target), type, c.expected, c.tolerance)) << c.name;
  }
}

// Lightness passes through unchanged while the two colour axes move down by 128: 100 becomes -28
// and 178 becomes 50. The cast to int8_t is needed to read the sign, since the byte for -28 is
// 228.
TEST(WClrConvert, Lab255MovesAAndBToSignedValues) {
  CLR_COLORSPEC out;
  WClrConvert::ConvertLAB255ToLAB(out, {WClrConvert::kLab255, {200, 100, 178, 0}, 100});
  EXPECT_EQ(out.type, CLR_COLORSPEC::kLab);
  EXPECT_EQ(out.components[0], 200);
  EXPECT_EQ(static_cast<int8_t>(out.components[1]), -28);
  EXPECT_EQ(static_cast<int8_t>(out.components[2]), 50);
}

// A context's own profile converts; one that names a file that is
// missing, no profile or of another space converts as if it named nothing.
TEST(WClrConvert, UnusableProfilesGiveWayToTheDefaults) {
  testing::ProfileFiles files;
  const CLR_COLORSPEC orange = CLR_COLORSPEC::MakeRGB(240, 130, 30);
  // Converted before any profile is named; the unusable ones below have to reproduce this result
  // exactly.
  const CLR_COLORSPEC expected = Convert(orange, CLR_COLORSPEC::kCMYK255);
  // Ghostscript's other CMYK profile, a version 4 one, separates otherwise.
  const ColorContext other = testing::ProfileFiles::ContextWith(
      ColorModel::CMYK, "/usr/share/color/icc/ghostscript/ps_cmyk.icc");
  // Shows that a usable profile does change the result. Without this check, the equalities below
  // would also hold if the context were ignored altogether.
  EXPECT_NE(Convert(orange, CLR_COLORSPEC::kCMYK255, other), expected);
  for (const auto& path : {files.missing, files.notIcc, files.gray, files.truncated}) {
    // Each file is named as the RGB profile, the model of the input colour, which is why even an
    // intact gray profile is of the wrong space here.
    const ColorContext context = testing::ProfileFiles::ContextWith(ColorModel::RGB, path);
    EXPECT_EQ(Convert(orange, CLR_COLORSPEC::kCMYK255, context), expected) << path;
  }
}

}  // namespace
}  // namespace pympdf
