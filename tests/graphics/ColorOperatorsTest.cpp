// The colour operators a content stream writes for host colours: by the
// output mode, with and without the document's ICC-based spaces, for Lab,
// under a lens that turns colours to gray.

#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>

#include "graphics/WPDFMarkingContext.h"
#include "pympdf/IPDFSettings.h"
#include "support/ContentStreamText.h"
#include "support/TestContext.h"

namespace pympdf {
namespace {

// Builds a Lab colour from signed a and b. The casts keep their two's-complement bytes, so -20 is
// stored as 236, and the Lab row expects it back as -20.0000. L uses the full byte range: 255 /
// 2.55 gives 100.0000.
CLR_COLORSPEC Lab(uint8_t l, int8_t a, int8_t b) {
  return {CLR_COLORSPEC::kLab, {l, static_cast<uint8_t>(a), static_cast<uint8_t>(b), 0}, 100};
}

// Components are percentages here: the spot row passes 0, 50, 100, 0 and expects 1.0000 for the
// 100. Its 50 comes out as 0.5020, which is 128/255, a byte-rounded half, whereas the MakeCMYK row
// writes 50 as 0.5000.
CLR_COLORSPEC Spot(uint8_t c, uint8_t m, uint8_t y, uint8_t k) {
  return {CLR_COLORSPEC::kSpot, {c, m, y, k}, 100};
}

struct Case {
  const char* name;
  CLR_COLORSPEC color;
  // Chooses the operator's case in the expected text: true gives the nonstroking forms (rg, k, g,
  // scn), false the stroking ones (K, SCN).
  bool fill;
  // What the stream holds afterwards, as a regular expression.
  const char* written;
  // Adjusts the row's own settings and lens; a null one leaves the fixture's defaults.
  std::function<void(IPDFSettings&, WPDFLensState&)> setup = nullptr;
};

// Mode 3 keeps each colour in its own model. Without embedded profiles RGB and CMYK use the device
// operators, while Lab still needs a named space.
void Native(IPDFSettings& s, WPDFLensState&) { s.SetObjectColors(3); }
void NativeEmbedding(IPDFSettings& s, WPDFLensState&) {
  s.SetObjectColors(3);
  s.SetEmbedColorProfile(true);
}

TEST(ColorOperators, ProcessColoursByOutputModeAndSpace) {
  // Expected numbers are bytes over 255, so gray 51 is 0.2000. The inverting lens gives 255 - 51 =
  // 204, or 0.8000. The toning lens maps 0 to 255 onto 20 to 80 percent, 51 to 204: gray 100
  // becomes 51 + 100 * 153 / 255 = 111, or 0.4353.
  const Case cases[] = {
      {"RGB in its device space", CLR_COLORSPEC::MakeRGB(255, 0, 0), true,
       "1\\.0000 0\\.0000 0\\.0000 rg\r\n", Native},
      {"RGB in the document's ICC space", CLR_COLORSPEC::MakeRGB(255, 0, 0), true,
       "/CS\\d+ cs 1\\.0000 0\\.0000 0\\.0000 scn\r\n", NativeEmbedding},
      {"RGB stroke in the ICC space", CLR_COLORSPEC::MakeRGB(0, 0, 255), false,
       "/CS\\d+ CS 0\\.0000 0\\.0000 1\\.0000 SCN\r\n", NativeEmbedding},
      {"CMYK in percent, ICC space", CLR_COLORSPEC::MakeCMYK(0, 100, 50, 0), true,
       "/CS\\d+ cs 0\\.0000 1\\.0000 0\\.5000 0\\.0000 scn\r\n", NativeEmbedding},
      {"CMYK 0 to 255, device space", CLR_COLORSPEC::MakeCMYK255(0, 0, 0, 255), false,
       "0\\.0000 0\\.0000 0\\.0000 1\\.0000 K\r\n", Native},
      {"gray in the ICC space", CLR_COLORSPEC::MakeGRAY(51), true, "/CS\\d+ cs 0\\.2000 scn\r\n",
       NativeEmbedding},
      {"Lab: L over 2.55, a and b signed, in the Lab space", Lab(255, -20, 30), true,
       "/CS\\d+ cs 100\\.0000 -20\\.0000 30\\.0000 sc\r\n", Native},
      {"registration colour in CMYK output, no ICC space", CLR_COLORSPEC::MakeREGCOLOR(), false,
       "1\\.0000 1\\.0000 1\\.0000 1\\.0000 K\r\n",
       [](IPDFSettings& s, WPDFLensState&) {
         // Mode 1 is CMYK output, hence the K operator; the other rows use 0 for RGB, 2 for gray
         // and 3 for native.
         s.SetObjectColors(1);
         s.SetConvertSpotColorTo(1);
       }},
      {"RGB output keeps an RGB colour", CLR_COLORSPEC::MakeRGB(10, 20, 30), true,
       "0\\.0392 0\\.0784 0\\.1176 rg\r\n",
       [](IPDFSettings& s, WPDFLensState&) { s.SetObjectColors(0); }},
      {"gray output turns white RGB into white", CLR_COLORSPEC::MakeRGB(255, 255, 255), true,
       "1\\.0000 g\r\n", [](IPDFSettings& s, WPDFLensState&) { s.SetObjectColors(2); }},
      {"CMYK output converts RGB through the profiles", CLR_COLORSPEC::MakeRGB(255, 0, 0), true,
       "0\\.0000 1\\.0000 1\\.0000 0\\.0000 k\r\n",
       [](IPDFSettings& s, WPDFLensState&) { s.SetObjectColors(1); }},
      {"PDF/A native mode writes RGB in the intent's CMYK", CLR_COLORSPEC::MakeRGB(255, 0, 0), true,
       "(\\d\\.\\d{4} ){4}k\r\n", [](IPDFSettings& s, WPDFLensState&) { s.SetPDFVersion(5); }},
      {"spot colour converted to CMYK in native mode", Spot(0, 50, 100, 0), true,
       "0\\.0000 0\\.5020 1\\.0000 0\\.0000 k\r\n",
       [](IPDFSettings& s, WPDFLensState&) { s.SetConvertSpotColorTo(2); }},
      {"lens inverts gray 51 to 204", CLR_COLORSPEC::MakeGRAY(51), true, "0\\.8000 g\r\n",
       [](IPDFSettings&, WPDFLensState& lens) { lens = {true, 0.0, 100.0, true, true, false}; }},
      {"lens tones gray 100 between 20 and 80 percent", CLR_COLORSPEC::MakeGRAY(100), true,
       "0\\.4353 g\r\n",
       [](IPDFSettings&, WPDFLensState& lens) { lens = {true, 20.0, 80.0, true, false, true}; }},
      {"inactive lens changes nothing", CLR_COLORSPEC::MakeGRAY(51), true, "0\\.2000 g\r\n",
       [](IPDFSettings&, WPDFLensState& lens) { lens = {false, 0.0, 100.0, true, true, false}; }},
  };
  for (const Case& c : cases) {
    // A new context for each row keeps settings, lens and already added colour spaces from leaking
    // into the next.
    testing::TestContext document;
    if (c.setup) c.setup(*document.settings, document.lens);
    auto content = testing::OpenContentStream(document, document.textLayout);
    EXPECT_TRUE(content->SetColor(&c.color, c.fill)) << c.name;
    const std::string text = testing::ContentStreamText(*content);
    // regex_match must cover the whole stream, so an extra operator before or after the colour
    // fails the row. The digits after CS stay open because they depend on object numbering.
    EXPECT_TRUE(std::regex_match(text, std::regex(c.written))) << c.name << ": " << text;
  }
}

TEST(ColorOperators, NullColourWritesNothing) {
  testing::TestContext document;
  auto content = testing::OpenContentStream(document, document.textLayout);
  EXPECT_FALSE(content->SetColor(nullptr, true));
  EXPECT_EQ(testing::ContentStreamText(*content), "");
}

// The stream's collection shows the space it selected twice: as the
// default space and under its own name, both the same object.
TEST(ColorOperators, FirstColourOfAModelAddsItsSpaceOnce) {
  testing::TestContext document;
  // With embedding on, the colour is written through a named space instead of with rg.
  document.settings->SetEmbedColorProfile(true);
  auto content = testing::OpenContentStream(document, document.textLayout);
  const CLR_COLORSPEC red = CLR_COLORSPEC::MakeRGB(255, 0, 0);
  ASSERT_TRUE(content->SetColor(&red, true));
  // Stroking with the same colour must find the space that the fill added, not make another.
  ASSERT_TRUE(content->SetColor(&red, false));
  const auto spaces = content->Resources()->Resources(WPDFResources::Category::ColorSpaces);
  // Stops the test here on failure, since the next line indexes the first entry.
  ASSERT_EQ(spaces.size(), 1u);
  const std::string name(spaces[0]->Name().begin(), spaces[0]->Name().end());
  const std::string text = testing::ContentStreamText(*content);
  // The name already carries its leading slash. Both cs and CS appear because PDF keeps separate
  // current spaces for filling and stroking, so sharing one resource does not spare the second
  // selection.
  EXPECT_EQ(text,
            name + " cs 1.0000 0.0000 0.0000 scn\r\n" + name + " CS 1.0000 0.0000 0.0000 SCN\r\n");
}

}  // namespace
}  // namespace pympdf
