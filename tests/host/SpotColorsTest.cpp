// The host's records of inks: spot colours convert through their defined
// colour at their tint, DeviceN colours as their inks printed over each
// other; which colours are the same space; the registry of ink names.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "host/color/ColorsAreSimilar.h"
#include "host/color/WClrConvert.h"
#include "pympdf/DeviceNColor.h"
#include "pympdf/SpotColorNames.h"

namespace pympdf {
namespace {

// Registering the same name again gives the same number, so two calls with one name make the same
// ink even when their defined colours differ.
CLR_COLORSPEC Ink(std::u16string_view name, const CLR_COLORSPEC& defined, uint16_t tint = 100) {
  return CLR_COLORSPEC::MakeSPOT(SpotColorNames::Register(name), defined, tint);
}

// Converts with an empty context, so the tests here name no profile of their own.
CLR_COLORSPEC CMYK255(const CLR_COLORSPEC& in) {
  CLR_COLORSPEC out;
  WClrConvert::ConvertColorSpec(out, CLR_COLORSPEC::kCMYK255, in, {});
  return out;
}

TEST(SpotColors, InksConvertAtTheirTint) {
  const CLR_COLORSPEC red = Ink(u"Host Red", CLR_COLORSPEC::MakeCMYK(0, 100, 80, 0), 40);
  // Each component is scaled by the tint before the change of units: 100 * 0.4 is 40 percent, or
  // 102, and 80 * 0.4 is 32 percent, 81.6, rounded to 82.
  EXPECT_EQ(CMYK255(red), CLR_COLORSPEC::MakeCMYK255(0, 102, 82, 0));
  CLR_COLORSPEC rgb;
  WClrConvert::ConvertColorSpec(rgb, CLR_COLORSPEC::kRGB,
                                Ink(u"Host Blue", CLR_COLORSPEC::MakeRGB(0, 0, 255), 0), {});
  EXPECT_EQ(rgb, CLR_COLORSPEC::MakeRGB(255, 255, 255)) << "no ink is paper";

  WClrColorSpaceDeviceN plates;
  plates.AddPlate(WClrColorSpaceDeviceN::kCyan);
  plates.AddColorPlate(red, WClrColorSpaceDeviceN::kSpotPlate);
  // The values follow the order in which the plates were added: cyan first, then the ink.
  const auto deviceN = [&](std::vector<uint16_t> values) {
    return CMYK255(CLR_COLORSPEC::MakeDeviceN(
        std::make_shared<WClrColorDeviceN>(plates, std::move(values), 100)));
  };
  EXPECT_EQ(deviceN({50, 0}), CLR_COLORSPEC::MakeCMYK255(128, 0, 0, 0));
  // The ink prints at the tint given here, not at the 40 its plate was added with: full red is
  // magenta 255 and yellow 204, which is 80 percent. Cyan comes from its own plate, and the two
  // are laid over each other.
  EXPECT_EQ(deviceN({100, 100}), CLR_COLORSPEC::MakeCMYK255(255, 255, 204, 0));
}

TEST(SpotColors, SimilarColours) {
  const CLR_COLORSPEC red = Ink(u"Host Red", CLR_COLORSPEC::MakeCMYK(0, 100, 80, 0), 40);
  struct Case {
    const char* name;
    CLR_COLORSPEC other;
    bool similar;
  };
  CLR_COLORSPEC registration = CLR_COLORSPEC::MakeREGCOLOR();
  registration.SetDensity(20);
  // A named ink is known by its name alone. Another tint and even another defined colour leave it
  // the same, while an equal defined colour under another name does not make it so.
  const Case cases[] = {
      {"the same ink at another tint", Ink(u"Host Red", CLR_COLORSPEC::MakeRGB(1, 2, 3), 90), true},
      {"another ink of the same colour", Ink(u"Other Red", CLR_COLORSPEC::MakeCMYK(0, 100, 80, 0)),
       false},
      {"the ink's process colour", CLR_COLORSPEC::MakeCMYK(0, 100, 80, 0), false},
  };
  for (const Case& c : cases) EXPECT_EQ(ColorsAreSimilar(red, c.other), c.similar) << c.name;
  // Registration colours match whatever their density.
  EXPECT_TRUE(ColorsAreSimilar(CLR_COLORSPEC::MakeREGCOLOR(), registration));
  EXPECT_TRUE(
      ColorsAreSimilar(CLR_COLORSPEC::MakeRGB(10, 10, 10), CLR_COLORSPEC::MakeRGB(11, 9, 10)));
  // Process colours may differ by 1 in a component, as 10 and 11 or 10 and 9 above; a difference
  // of 2 is too much.
  EXPECT_FALSE(
      ColorsAreSimilar(CLR_COLORSPEC::MakeRGB(10, 10, 10), CLR_COLORSPEC::MakeRGB(12, 10, 10)));
  // Unnamed inks are told apart by their defined colour.
  const CLR_COLORSPEC unnamed =
      CLR_COLORSPEC::MakeSPOT(0, CLR_COLORSPEC::MakeCMYK(1, 2, 3, 4), 100);
  EXPECT_TRUE(ColorsAreSimilar(unnamed, unnamed));
  EXPECT_FALSE(ColorsAreSimilar(
      unnamed, CLR_COLORSPEC::MakeSPOT(0, CLR_COLORSPEC::MakeCMYK(4, 3, 2, 1), 100)));
}

TEST(SpotColors, NamesRegisterOnce) {
  const uint32_t id = SpotColorNames::Register(u"Registry Ink");
  // 0 is kept for "no name", which is also what registering an empty name gives.
  EXPECT_NE(id, 0u);
  EXPECT_EQ(SpotColorNames::Register(u"Registry Ink"), id);
  EXPECT_EQ(SpotColorNames::Name(id), u"Registry Ink");
  EXPECT_EQ(SpotColorNames::Register(u""), 0u);
  EXPECT_EQ(SpotColorNames::Name(0), u"");
  // A number without a registered name reads as an empty name rather than failing.
  EXPECT_EQ(SpotColorNames::Name(0xFFFFFFFF), u"");
}

}  // namespace
}  // namespace pympdf
