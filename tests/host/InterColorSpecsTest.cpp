// The colours of a fountain's steps, and a colour's split onto the plates
// of a DeviceN plate set, as the host's colour library computes them.

#include "host/color/InterColorSpecs.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "host/color/WClrConvert.h"
#include "pympdf/DeviceNColor.h"

namespace pympdf {
namespace {

const CLR_COLORSPEC kRed = CLR_COLORSPEC::MakeRGB(255, 0, 0);
const CLR_COLORSPEC kBlue = CLR_COLORSPEC::MakeRGB(0, 0, 255);

// Each call gives the same ink number and the same defined colour; two results differ in tint
// alone.
CLR_COLORSPEC Ink(uint16_t tint) {
  return CLR_COLORSPEC::MakeSPOT(7, CLR_COLORSPEC::MakeCMYK(0, 80, 100, 0), tint);
}

TEST(InterColorSpecs, StepsRunFromTheFirstStopToTheLastByMidpointAndBlend) {
  struct Case {
    const char* name;
    std::vector<RUV_FOUNTAINCOLOR> stops;
    // With three steps the middle one stands at position 50 between stops at 0 and 100.
    CLR_COLORSPEC middle;  // of three steps
  };
  // A plain blend gives 255 * 0.5 = 127.5, rounded to 128. The midpoint case follows a power
  // curve: 0.5 raised to ln 0.5 / ln 0.25 is 0.707, so blue is 180 and red 75, where two straight
  // ramps would give 170 and 85. By hue, red is 0 and blue 240 degrees: half way is 120, green,
  // one way round and 300, magenta, the other.
  const Case cases[] = {
      {"straight", {{kRed, 0, 50}, {kBlue, 100, 50}}, CLR_COLORSPEC::MakeRGB(128, 0, 128)},
      {"half way at a midpoint of 25: further on at the middle",
       {{kRed, 0, 25}, {kBlue, 100, 50}},
       CLR_COLORSPEC::MakeRGB(75, 0, 180)},
      {"through hue, clockwise: by green",
       {{kRed, 0, 50, RUV_FOUNTAINCOLOR::kHueClockwise}, {kBlue, 100, 50}},
       CLR_COLORSPEC::MakeRGB(0, 255, 0)},
      {"through hue, counter-clockwise: by magenta",
       {{kRed, 0, 50, RUV_FOUNTAINCOLOR::kHueCounterClockwise}, {kBlue, 100, 50}},
       CLR_COLORSPEC::MakeRGB(255, 0, 255)},
      {"tints of one ink stay the ink", {{Ink(20), 0, 50}, {Ink(80), 100, 50}}, Ink(50)},
      {"a stop past the middle: the first colour until it",
       {{kRed, 0, 50}, {kRed, 60, 50}, {kBlue, 100, 50}},
       kRed},
  };
  for (const Case& c : cases) {
    const std::vector<CLR_COLORSPEC> steps =
        KemMakeInterColorSpecs(c.stops, 3, {}, DeviceNBlend::kConvert);
    ASSERT_EQ(steps.size(), 3u) << c.name;
    // The end steps must equal the stops' colours exactly, with no rounding from the blend.
    EXPECT_EQ(steps[0], c.stops.front().color) << c.name;
    EXPECT_EQ(steps[2], c.stops.back().color) << c.name;
    EXPECT_EQ(steps[1], c.middle) << c.name << ": " << int(steps[1].components[0]) << " "
                                  << int(steps[1].components[1]) << " "
                                  << int(steps[1].components[2]);
  }
  // No stops or no steps gives an empty result, not a default colour.
  EXPECT_TRUE(KemMakeInterColorSpecs({}, 3, {}, DeviceNBlend::kConvert).empty());
  EXPECT_TRUE(KemMakeInterColorSpecs(cases[0].stops, 0, {}, DeviceNBlend::kConvert).empty());
}

TEST(InterColorSpecs, ColoursSplitOntoThePlatesTheyPrintOn) {
  // The order of the added plates is the order of the resulting tints: cyan, the ink, black.
  WClrColorSpaceDeviceN plates;
  plates.AddPlate(WClrColorSpaceDeviceN::kCyan);
  plates.AddColorPlate(Ink(100), WClrColorSpaceDeviceN::kSpotPlate);
  plates.AddPlate(WClrColorSpaceDeviceN::kBlack);
  WClrColorSpaceDeviceN cyanOnly;
  cyanOnly.AddPlate(WClrColorSpaceDeviceN::kCyan);
  // Values are in percent, one for each plate of the set in its order.
  const auto deviceN = [](const WClrColorSpaceDeviceN& set, std::vector<uint16_t> values) {
    return CLR_COLORSPEC::MakeDeviceN(std::make_shared<WClrColorDeviceN>(set, values, 100));
  };
  struct Case {
    const char* name;
    CLR_COLORSPEC color;
    std::vector<double> tints;
  };
  // The ink finds its plate although its tint is 40 and the plate was added with 100. Of the CMYK
  // colour, the 20 percent magenta is dropped, since this set has no plate for it. The cyan-only
  // colour fills the first place, and the plates it lacks stay at 0.
  const Case cases[] = {
      {"an ink on its plate", Ink(40), {0, 0.4, 0}},
      {"CMYK on the process plates", CLR_COLORSPEC::MakeCMYK(50, 20, 0, 100), {0.5, 0, 1}},
      {"a DeviceN colour on the plates both sets have", deviceN(cyanOnly, {30}), {0.3, 0, 0}},
      {"the same plate set", deviceN(plates, {10, 20, 30}), {0.1, 0.2, 0.3}},
  };
  for (const Case& c : cases) {
    const std::vector<double> tints = WClrConvert::SplitDeviceN(c.color, {}, plates);
    ASSERT_EQ(tints.size(), 3u) << c.name;
    // The tolerance covers one rounding to 255ths: 30 percent is 76.5, and 77 / 255 is 0.302.
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(tints[i], c.tints[i], 0.003) << c.name << " " << i;
  }
}

}  // namespace
}  // namespace pympdf
