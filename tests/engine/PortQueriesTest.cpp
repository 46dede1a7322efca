// What the port answers when the host asks which features the export takes
// and how the device is set up.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "engine/WPDFDocument.h"
#include "pympdf/DisplayAttributes.h"
#include "pympdf/HostImage.h"
#include "pympdf/IPDFSettings.h"
#include "support/HostFountain.h"
#include "support/SettingsDocument.h"

namespace pympdf {
namespace {

// Checks the answers a document gives to the host's numbered queries, for capabilities and for
// device information. The table tests build a fresh settings document per row, apply the row's
// settings, then compare one integer answer, so no row depends on another's settings. The test of
// output pointers instead keeps one document throughout, and its steps build on each other's
// state. The last test sets up the colour converter and reads which model spot colours are turned
// into.
constexpr int32_t kPdf13 = 0, kPdf14 = 1, kPdf15 = 2, kPdfA = 5, kPdf17 = 6, kPdf17Ext = 7,
                  kPdfX4 = 11;

// A fountain of one stop per midpoint and one more, each stop carrying
// its midpoint.
struct Fountain : testing::HostFountain {
  // The default single midpoint of 50 gives two stops. With {30, 70} there are three: the first
  // two carry 30 and 70, and the last keeps its default midpoint.
  explicit Fountain(uint16_t type, int32_t steps, std::initializer_list<int32_t> midpoints = {50})
      : HostFountain(type, std::vector<RUV_FOUNTAINCOLOR>(midpoints.size() + 1), steps) {
    // The base class already holds one stop more than there are midpoints, so the index stays in
    // range and the final stop is left untouched.
    size_t i = 0;
    for (int32_t mid : midpoints) stops[i++].midpoint = mid;
  }
};

TEST(PortQueries, CapabilityAnswers) {
  Fountain smoothLinear(RUV_FOUNTAINFILL::kLinear, 256);
  Fountain steppedLinear(RUV_FOUNTAINFILL::kLinear, 20);
  Fountain steppedRadial(RUV_FOUNTAINFILL::kRadial, 20);
  Fountain conical(RUV_FOUNTAINFILL::kConical, 256);
  Fountain midpointsBothSides(RUV_FOUNTAINFILL::kLinear, 256, {30, 70});
  Fountain midpointsOneSide(RUV_FOUNTAINFILL::kLinear, 256, {30, 50});
  // The fills below keep pointers to these patterns, and the table keeps pointers to the fills, so
  // all of them must live until the loop at the end has run.
  RUV_PATTERNFILL plainPattern, transparentPattern, flaggedPattern;
  transparentPattern.transparent = true;
  flaggedPattern.flags = 1;
  RUV_FILL vector{RUV_FILL::kPostScriptPattern, {}, {}, nullptr, &plainPattern};
  RUV_FILL transparentVector{RUV_FILL::kPostScriptPattern, {}, {}, nullptr, &transparentPattern};
  RUV_FILL flaggedBitmap{RUV_FILL::kTwoColorPattern, {}, {}, nullptr, &flaggedPattern};
  RUV_FILL uniform = RUV_FILL::Uniform(CLR_COLORSPEC::MakeGRAY(0));
  // Each outline departs from the default in one respect, so a refusal can be put down to that
  // respect. The solid one stays entirely at its defaults.
  RUV_OUTLINE solid, dashed, adjusted, arrow, zeroDot, typeZero;
  dashed.flags = adjusted.flags = zeroDot.flags = RUV_OUTLINE::kDashed;
  dashed.dashCount = adjusted.dashCount = zeroDot.dashCount = 2;
  dashed.dashes[0] = adjusted.dashes[0] = 3;
  // The dot's first dash is never set, unlike the 3 given to the other two, which leaves only its
  // second entry of 1.
  dashed.dashes[1] = adjusted.dashes[1] = zeroDot.dashes[1] = 1;
  adjusted.dashAdjusted = true;
  arrow.startArrow = 1;
  typeZero.flags = 0;
  RUV_LENS lens;
  lens.type = RUV_LENS::kTransparency;
  lens.fill = &uniform;
  // Copied after the type and fill are set, so it differs from the accepted lens in its blend mode
  // alone.
  RUV_LENS multiply = lens;
  multiply.blendMode = 3;
  // These are variables because the query takes its argument by address. The value 3 is used twice
  // with different outcomes: code 28 refuses a lens with that blend mode, while code 55 answers 1
  // for it.
  int32_t kind3 = 3, kind4 = 4, blend2 = 2, blend3 = 3;
  // Arrays rather than literals, since the data pointer is not const. The lower-case and
  // upper-case names are both accepted at a high enough version, but the two-letter prefix is not.
  char16_t u3d[] = u"u3d", prc[] = u"PRC", u3[] = u"U3";

  // Needed for a vector pattern to be accepted: the same fill answers 1 with this setup and 0
  // without it.
  const auto vectorFills = [](IPDFSettings& s) { s.SetFillsAsBitmaps(false); };
  struct Case {
    const char* name;
    int32_t code;
    void* data;
    int32_t version;
    int32_t expected;
    std::function<void(IPDFSettings&)> setup = nullptr;
  };
  // Rows come in near pairs that differ in one input, to pin down where an answer flips. Midpoints
  // 30 and 70 lie on both sides of 50 and are refused, while 30 and 50 are accepted. Codes 1 and
  // 71 lie just outside the range and answer 0.
  const Case cases[] = {
      {"always taken", 2, nullptr, kPdf13, 1},
      {"never taken", 3, nullptr, kPdf17, 0},
      {"below the range", 1, nullptr, kPdf17, 0},
      {"above the range", 71, nullptr, kPdf17, 0},
      {"text", 6, nullptr, kPdf14, 1},
      {"text as curves", 6, nullptr, kPdf14, 0, [](IPDFSettings& s) { s.SetTextAsCurves(true); }},
      {"fills as bitmaps", 11, nullptr, kPdf14, 1,
       [](IPDFSettings& s) { s.SetFillsAsBitmaps(true); }},
      {"transparency at 1.4", 18, nullptr, kPdf14, 1},
      {"transparency at 1.3", 18, nullptr, kPdf13, 0},
      {"transparency at PDF/A", 18, nullptr, kPdfA, 0},
      {"kind 3", 19, &kind3, kPdf14, 1},
      {"kind 4", 19, &kind4, kPdf14, 0},
      {"kind missing", 19, nullptr, kPdf14, 0},
      {"no fill", 4, nullptr, kPdf14, 1},
      {"uniform fill", 4, &uniform, kPdf13, 1},
      {"smooth linear fountain", 4, &smoothLinear.fill, kPdf14, 1},
      {"stepped linear fountain", 4, &steppedLinear.fill, kPdf14, 1},
      {"stepped radial fountain", 4, &steppedRadial.fill, kPdf14, 0},
      {"conical fountain", 4, &conical.fill, kPdf14, 0},
      {"midpoints on both sides", 4, &midpointsBothSides.fill, kPdf14, 0},
      {"midpoints on one side", 4, &midpointsOneSide.fill, kPdf14, 1},
      {"vector pattern", 4, &vector, kPdf14, 1, vectorFills},
      {"vector pattern as bitmap", 4, &vector, kPdf14, 0},
      {"transparent vector pattern", 4, &transparentVector, kPdf14, 0, vectorFills},
      {"flagged bitmap pattern", 4, &flaggedBitmap, kPdf14, 0},
      {"no outline", 17, nullptr, kPdf13, 1},
      {"solid outline", 17, &solid, kPdf13, 1},
      {"dashed outline", 17, &dashed, kPdf13, 1},
      {"adjusted dashes", 17, &adjusted, kPdf13, 0},
      {"zero-length dot", 17, &zeroDot, kPdf13, 0},
      {"arrowhead", 17, &arrow, kPdf13, 0},
      {"outline type 0", 17, &typeZero, kPdf13, 0},
      {"transparency lens", 28, &lens, kPdf14, 1},
      {"transparency lens at 1.3", 28, &lens, kPdf13, 0},
      {"unwritten blend mode", 28, &multiply, kPdf14, 0},
      {"lens missing", 69, nullptr, kPdf14, 0},
      {"spot colours kept", 52, nullptr, kPdf13, 1},
      {"spot colours converted", 52, nullptr, kPdf13, 0,
       [](IPDFSettings& s) { s.SetConvertSpotColorTo(2); }},
      {"blend mode missing", 55, nullptr, kPdf14, 1},
      {"written blend mode", 55, &blend2, kPdf14, 0},
      {"other blend mode", 55, &blend3, kPdf14, 1},
      {"blend mode without transparency", 55, &blend2, kPdf13, 1},
      {"U3D at 1.7", 70, u3d, kPdf17, 1},
      {"PRC at 1.7 extension 3", 70, prc, kPdf17Ext, 1},
      {"U3D at 1.5", 70, u3d, kPdf15, 0},
      {"U3D at PDF/X-4", 70, u3d, kPdfX4, 0},
      {"a prefix of U3D", 70, u3, kPdf17, 0},
  };
  for (const Case& c : cases) {
    testing::SettingsDocument fixture;
    fixture.settings().SetPDFVersion(c.version);
    // Runs after the version is set, so a row's setup has the last word. Rows without one hold an
    // empty function, which must not be called.
    if (c.setup) c.setup(fixture.settings());
    EXPECT_EQ(fixture.document.QueryCapability(c.code, c.data), c.expected) << c.name;
  }
}

TEST(PortQueries, DeviceInformationAnswers) {
  struct Case {
    const char* name;
    int32_t code;
    int32_t expected;
    std::function<void(IPDFSettings&)> setup = nullptr;
  };
  // Both pointers are null for every row, so these are the answers given by return value alone.
  // Code 32 therefore answers 0 here; the next test passes it an output.
  const Case cases[] = {
      {"fountain steps", 1, 256},
      {"code 2", 2, 2},
      {"code 3", 3, 6},
      {"code 8", 8, 1},
      {"unlisted code", 5, 0},
      {"below the range", 0, 0},
      {"above the range", 54, 0},
      {"CMYK objects", 16, 1, [](IPDFSettings& s) { s.SetObjectColors(1); }},
      {"RGB objects", 16, 0, [](IPDFSettings& s) { s.SetObjectColors(0); }},
      {"colour converter", 32, 0},
      {"top level", 43, 1},
      {"protected text", 53, 1,
       [](IPDFSettings& s) {
         s.SetEmbedFonts(true);
         s.SetProtectedTextAsCurves(true);
       }},
  };
  for (const Case& c : cases) {
    testing::SettingsDocument fixture;
    if (c.setup) c.setup(fixture.settings());
    EXPECT_EQ(fixture.document.GetDeviceInfo(c.code, nullptr, nullptr), c.expected) << c.name;
  }
}

// The order of the steps matters, as settings and document state carry over from one to the next.
// The nested call depth and the cancelled flag come last because they change answers.
TEST(PortQueries, DeviceInformationWrittenThroughTheOutput) {
  testing::SettingsDocument fixture;
  IPDFSettings& settings = fixture.settings();
  WPDFDocument& document = fixture.document;

  // A square with sides of 254000 units, which is one inch. At 400 to the inch it spans 400
  // pixels, and the expected answer is one more, 401, in each direction.
  const tagRECT inch{0, 254000, 254000, 0};
  // Starting at -1 makes an untouched output distinguishable from a written zero.
  int32_t pixels[2] = {-1, -1};
  settings.SetPDFColor(false);
  EXPECT_EQ(document.GetDeviceInfo(10, pixels, const_cast<tagRECT*>(&inch)), 0);
  EXPECT_EQ(pixels[0], -1) << "nothing written with PDFColor off";
  settings.SetPDFColor(true);
  settings.SetPDFColorValue(400);
  EXPECT_EQ(document.GetDeviceInfo(10, pixels, const_cast<tagRECT*>(&inch)), 1);
  EXPECT_EQ(pixels[0], 401);
  EXPECT_EQ(pixels[1], 401);

  UDIIMG colour, gray, paletted;
  colour.imageType = 1;
  gray.imageType = 5;
  paletted.imageType = 10;
  EXPECT_EQ(document.GetDeviceInfo(19, nullptr, &colour), 400);
  EXPECT_EQ(document.GetDeviceInfo(19, nullptr, &paletted), 0);
  // A missing image is answered with 0, just like the paletted one.
  EXPECT_EQ(document.GetDeviceInfo(19, nullptr, nullptr), 0);
  settings.SetGrayScale(false);
  EXPECT_EQ(document.GetDeviceInfo(19, nullptr, &gray), 0);

  int32_t limit = 0;
  settings.SetAlwaysOverprintBlack(false);
  EXPECT_EQ(document.GetDeviceInfo(25, &limit, nullptr), 0);
  settings.SetAlwaysOverprintBlack(true);
  settings.SetOverprintBlackLimit(60);
  EXPECT_EQ(document.GetDeviceInfo(25, &limit, nullptr), 1);
  EXPECT_EQ(limit, 60);

  std::shared_ptr<ColorSystem::ColorConverter> converter;
  EXPECT_EQ(document.GetDeviceInfo(32, &converter, nullptr), 0) << "before the port opens";
  ASSERT_TRUE(document.SetupColorConverter());
  // Even with a converter ready, a null output gives 0, so the answer reports a completed
  // hand-over and not mere existence.
  EXPECT_EQ(document.GetDeviceInfo(32, nullptr, nullptr), 0);
  EXPECT_EQ(document.GetDeviceInfo(32, &converter, nullptr), 1);
  // Compares pointers: the host receives the document's own converter, not a second one.
  EXPECT_EQ(converter, document.colorConverter);

  const ColorSystem::ColorContext* output = nullptr;
  EXPECT_EQ(document.GetDeviceInfo(31, &output, nullptr), 1);
  // The address is compared, so the host gets a pointer to the settings' own context and no copy
  // of it.
  EXPECT_EQ(output, &settings.GetOutputColorContext());

  // Only the address of this variable matters: finding it in the copy proves that the block's
  // contents were carried over.
  int marker = 0;
  WPDFHostCallbacks block;
  block.context = &marker;
  document.hostCallbacks = &block;
  WPDFHostCallbacks copy;
  EXPECT_EQ(document.GetDeviceInfo(38, &copy, nullptr), 1);
  EXPECT_EQ(copy.context, &marker);

  // At the initial depth the table test expects 1 for this code; inside a host callback the answer
  // becomes 0.
  document.hostCallbackDepth = 1;
  EXPECT_EQ(document.GetDeviceInfo(43, nullptr, nullptr), 0);
  // The fountain steps, 256 in the table test, are reported as 0 once the job is cancelled.
  document.cancelled = true;
  EXPECT_EQ(document.GetDeviceInfo(1, nullptr, nullptr), 0);
}

// Spot colours become process colours of the output mode, or in native
// mode of the model the spot setting names.
TEST(PortQueries, ColorConverterTurnsSpotColoursIntoTheModelAsked) {
  struct Case {
    int32_t objectColors, spotsTo;
    std::optional<ColorSystem::ColorModel> target;
  };
  using ColorSystem::ColorModel;
  // Object colours 3 is the native mode, where the spot setting decides: 2 gives CMYK and 3 gives
  // grayscale. With object colours 0 the same setting of 2 gives RGB, as the output mode wins. A
  // spot setting of 0, or one outside the known values such as 9, gives no target.
  const Case cases[] = {
      {3, 2, ColorModel::CMYK}, {0, 2, ColorModel::RGB}, {3, 3, ColorModel::Grayscale},
      {1, 0, std::nullopt},     {3, 9, std::nullopt},
  };
  for (const Case& c : cases) {
    testing::SettingsDocument fixture;
    fixture.settings().SetObjectColors(c.objectColors);
    fixture.settings().SetConvertSpotColorTo(c.spotsTo);
    // Both settings must be in place before this call. It is an assertion because the next line
    // dereferences the converter, so a failure here ends the whole test.
    ASSERT_TRUE(fixture.document.SetupColorConverter());
    EXPECT_EQ(fixture.document.colorConverter->SpotColorTarget(), c.target)
        << c.objectColors << " " << c.spotsTo;
  }
}

}  // namespace
}  // namespace pympdf
