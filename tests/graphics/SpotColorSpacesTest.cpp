// Separation and DeviceN spaces as written: their arrays, tint transforms
// and colorants, the numbers their objects take, the alternate a space
// gets, what the colour operators select for spot, registration and
// DeviceN colours, and what no space can stand for.

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "graphics/WPDFMarkingContext.h"
#include "graphics/color/WPDFDefaultColorSpaces.h"
#include "graphics/color/WPDFSpotColorName.h"
#include "graphics/color/WPDFSpotColorSpaces.h"
#include "pympdf/ApplicationColorSettings.h"
#include "pympdf/IPDFSettings.h"
#include "pympdf/SpotColorNames.h"
#include "support/ContentStreamText.h"
#include "support/TestContext.h"
#include "support/TestPdfDocument.h"

namespace pympdf {
namespace {

using Category = WPDFResources::Category;
using Plates = WClrColorSpaceDeviceN;
using testing::WriteObject;

// Builds ink spaces from a small set of sample colours, serialises them one object at a time, and
// compares the bytes or the tint program with literals. Helpers supply a spot colour and a
// two-plate set, and the fixture pairs a test context with the resource collection that receives
// the spaces. Tests that compare object numbers set the context's last number first, so the
// literals can name them. Later tests go through a content stream's SetColor or ConvertSpotColor
// instead, where the stream picks the space. Writing a DeviceN transform also builds its program,
// so the lines are read only after a write or an explicit build.
CLR_COLORSPEC SpotRed(uint16_t density = 100) {
  return CLR_COLORSPEC::MakeSPOT(SpotColorNames::Register(u"Spot Red"),
                                 CLR_COLORSPEC::MakeCMYK(0, 100, 100, 0), density);
}

// Plate order matters to the callers: cyan comes first and the spot ink second. Colorant names,
// tint values and stack depths in the expected texts all follow it.
Plates CyanAndSpotRed() {
  Plates plates;
  plates.AddPlate(Plates::kCyan);
  plates.AddColorPlate(SpotRed(), Plates::kSpotPlate);
  return plates;
}

// The base is built before the collection and destroyed after it, so the context handed over as
// this outlives the collection that points to it.
struct Document : testing::TestContext {
  WPDFResources collection{this, nullptr};
};

TEST(SpotColorSpaces, SeparationArrayAndItsTransform) {
  Document document;
  // The next two numbers are then 13 for the space and 14 for its transform, as the literals below
  // spell out.
  document.lastObjectNumber = 12;
  // The density of 40 shows up in neither object. /C1 holds the ink at full strength, and the tint
  // is left to the colour operator.
  auto* spot = WPDFSpotColorSpaces::AddSeparation(document.collection, document, SpotRed(40));
  ASSERT_NE(spot, nullptr);
  EXPECT_EQ(WriteObject(*spot->Space()).bytes,
            "13 0 obj\r\n[/Separation /Spot#20Red /DeviceCMYK 14 0 R]\r\nendobj\r\n");
  EXPECT_EQ(WriteObject(*spot->TintTransform()).bytes,
            "14 0 obj\r\n<<\r\n/FunctionType 2\r\n/Domain [0.000 1.000]\r\n"
            "/C0 [0.000 0.000 0.000 0.000 ]\r\n/C1 [0.000 1.000 1.000 0.000 ]\r\n"
            "/N 1.000\r\n>>\r\nendobj\r\n");
  // The same ink at another tint is the same space.
  EXPECT_EQ(WPDFSpotColorSpaces::AddSeparation(document.collection, document, SpotRed(100)), spot);
  // The second request, at density 100, added no entry: density is not part of what identifies a
  // space.
  EXPECT_EQ(document.collection.Resources(Category::ColorSpaces).size(), 1u);
}

// From tint 0, paper white in the alternate's model, to the alternate.
TEST(SpotColorSpaces, TintTransformValuesByAlternateModel) {
  struct Case {
    const char* name;
    CLR_COLORSPEC alternate;
    std::vector<double> c0, c1;
  };
  // Components are unsigned bytes, so a negative a is stored wrapped: -10 becomes 246 and must be
  // read back as signed. Lightness uses the whole byte, so 255 stands for L 100.
  CLR_COLORSPEC lab{CLR_COLORSPEC::kLab, {255, static_cast<uint8_t>(-10), 20, 0}, 100};
  // Each row checks the scale of its model: 20 of 100 and 51 of 255 both give 0.2. Tint 0 is all
  // zeros for inks but all ones for RGB and gray, where zero would be black.
  const Case cases[] = {
      {"CMYK in percent", CLR_COLORSPEC::MakeCMYK(0, 20, 0, 0), {0, 0, 0, 0}, {0, 0.2, 0, 0}},
      {"CMYK 0 to 255", CLR_COLORSPEC::MakeCMYK255(255, 0, 51, 0), {0, 0, 0, 0}, {1, 0, 0.2, 0}},
      {"RGB starts white", CLR_COLORSPEC::MakeRGB(255, 0, 51), {1, 1, 1}, {1, 0, 0.2}},
      {"gray starts white", CLR_COLORSPEC::MakeGRAY(51), {1}, {0.2}},
      {"Lab", lab, {100, 0, 0}, {100, -10, 20}},
  };
  for (const Case& c : cases) {
    std::vector<double> c0, c1;
    ASSERT_TRUE(WPDFTransformFunc::ValuesFor(c.alternate, c0, c1)) << c.name;
    // The start values are whole numbers and compare exactly. The end values come from divisions
    // such as 51/255, hence the tolerance, and their count is asserted first so that the loop
    // cannot index past the expected list.
    EXPECT_EQ(c0, c.c0) << c.name;
    ASSERT_EQ(c1.size(), c.c1.size()) << c.name;
    for (size_t i = 0; i < c1.size(); ++i) EXPECT_NEAR(c1[i], c.c1[i], 1e-9) << c.name;
  }
  std::vector<double> c0, c1;
  // A default-built colour has no model to take values from, so the call reports false.
  EXPECT_FALSE(WPDFTransformFunc::ValuesFor(CLR_COLORSPEC{}, c0, c1));
}

TEST(SpotColorSpaces, AlternateLastGivenWinsAndIsAlwaysUsable) {
  Document document;
  // The document's own collection is separate from the one the Separation goes into, which lets
  // the test tell which of the two receives the Lab space.
  document.documentResources = std::make_unique<WPDFResources>(&document, nullptr);
  auto* spot = WPDFSpotColorSpaces::AddSeparation(document.collection, document, SpotRed());
  ASSERT_NE(spot, nullptr);
  // Writes the space afresh on each call, so every check sees the alternate set last.
  auto body = [&] { return WriteObject(*spot->Space()); };

  spot->SetAlternate(CLR_COLORSPEC::MakeRGB(255, 0, 0), document.collection);
  EXPECT_NE(body().bytes.find("/Spot#20Red /DeviceRGB "), std::string::npos);

  // A Lab alternate names the document's Lab space, which the document's
  // collection owns.
  const CLR_COLORSPEC lab{CLR_COLORSPEC::kLab, {128, 60, 40, 0}, 100};
  // The page's collection is passed here, yet the Lab object must end up among the document's
  // owned resources. The count of 1, taken after DefaultSpace was asked as well, shows that both
  // share one object.
  spot->SetAlternate(lab, document.collection);
  WPDFResource* labSpace = document.DefaultSpace(DefaultColorSpace::kLab);
  ASSERT_NE(labSpace, nullptr);
  EXPECT_EQ(document.documentResources->OwnedResources().size(), 1u);
  const uint32_t labNumber = static_cast<WPDFColorSpaceResource*>(labSpace)->ObjectNumber();
  EXPECT_NE(body().bytes.find("/Spot#20Red " + std::to_string(labNumber) + " 0 R "),
            std::string::npos)
      << body().bytes;

  // An alternate of no model a Separation names becomes CMYK: the space
  // stays whole and the write succeeds.
  spot->SetAlternate(CLR_COLORSPEC{}, document.collection);
  const testing::Written written = body();
  EXPECT_TRUE(written.ok);
  EXPECT_NE(written.bytes.find("/DeviceCMYK "), std::string::npos) << written.bytes;
}

TEST(SpotColorSpaces, DeviceNObjectsTheirTextsAndNumbers) {
  Document document;
  // This value gives a CMYK alternate, so the transform has four outputs and the literals name
  // /DeviceCMYK.
  document.settings->SetObjectColors(1);
  // One DeviceN space takes five numbers in a row: 14 for the space, 15 for the transform, 16 for
  // the colorants, then 17 and 18 for one function per plate. They are checked before any write,
  // so references hold in whatever order the objects are written.
  document.lastObjectNumber = 13;
  auto* deviceN =
      WPDFSpotColorSpaces::AddDeviceNColorSpace(document.collection, document, CyanAndSpotRed());
  ASSERT_NE(deviceN, nullptr);
  EXPECT_EQ(deviceN->Name(), u"/CS14");
  EXPECT_EQ(deviceN->TintTransform()->ObjectNumber(), 15u);
  EXPECT_EQ(deviceN->Colorants()->ObjectNumber(), 16u);
  EXPECT_EQ(deviceN->Colorants()->Function(0).ObjectNumber(), 17u);
  EXPECT_EQ(deviceN->Colorants()->Function(1).ObjectNumber(), 18u);

  EXPECT_EQ(WriteObject(*deviceN->Space()).bytes,
            "14 0 obj\r\n[\r\n/DeviceN [ /Cyan /Spot#20Red ]\r\n/DeviceCMYK 15 0 R\r\n"
            "<< /Colorants 16 0 R >>\r\n]\r\nendobj\r\n");
  EXPECT_EQ(WriteObject(*deviceN->Colorants()).bytes,
            "16 0 obj\r\n<<\r\n/Cyan \r\n[ /Separation /Cyan /DeviceCMYK 17 0 R ]\r\n"
            "/Spot#20Red \r\n[ /Separation /Spot#20Red /DeviceCMYK 18 0 R ]\r\n>>\r\nendobj\r\n");

  // Each output is 1 - the product of (1 - t v) over the plates, made
  // last first and rolled under the tints.
  WPDFDeviceNTintTransform& transform = *deviceN->TintTransform();
  // Writing builds the program that ProgramLines returns below, so it has to come first.
  const std::string first = WriteObject(transform).bytes;
  // With the running product on top, the spot tint is at index 1 and cyan at index 2. Outputs are
  // made K, Y, M, C, and each roll tucks one under the tints, so the stack ends as C M Y K once
  // the tints are popped. Tints 0.5 cyan and 0.4 spot give K 0, Y 0.4, M 0.4, C 0.5.
  const std::vector<std::string> expected = {"{",
                                             "1.0",
                                             "2 index 0.000 mul 1.0 exch sub mul",
                                             "1 index 0.000 mul 1.0 exch sub mul",
                                             "1.0 exch sub 3 1 roll",
                                             "1.0",
                                             "2 index 0.000 mul 1.0 exch sub mul",
                                             "1 index 1.000 mul 1.0 exch sub mul",
                                             "1.0 exch sub 4 1 roll",
                                             "1.0",
                                             "2 index 0.000 mul 1.0 exch sub mul",
                                             "1 index 1.000 mul 1.0 exch sub mul",
                                             "1.0 exch sub 5 1 roll",
                                             "1.0",
                                             "2 index 1.000 mul 1.0 exch sub mul",
                                             "1 index 0.000 mul 1.0 exch sub mul",
                                             "1.0 exch sub 6 1 roll",
                                             "pop pop ",
                                             "}"};
  std::vector<std::string> lines;
  // Each program line carries its own CR LF, which is cut off here. The blank after the last pop
  // stays.
  for (const std::string& line : transform.ProgramLines())
    lines.push_back(line.substr(0, line.size() - 2));
  EXPECT_EQ(lines, expected);
  EXPECT_NE(first.find("/Domain [ 0.000 1.000  0.000 1.000 ]\r\n"
                       "/Range [ 0.000 1.000  0.000 1.000  0.000 1.000  0.000 1.000 ]\r\n"),
            std::string::npos)
      << first;
}

// Built once: building again neither grows the program nor its range.
TEST(SpotColorSpaces, DeviceNTransformIsBuiltOnce) {
  Document document;
  auto* deviceN =
      WPDFSpotColorSpaces::AddDeviceNColorSpace(document.collection, document, CyanAndSpotRed());
  ASSERT_NE(deviceN, nullptr);
  WPDFDeviceNTintTransform& transform = *deviceN->TintTransform();
  ASSERT_TRUE(transform.BuildProgram());
  // Counted between the two builds, so a second build that appended lines would show. In the
  // written text, /Length straight after four range pairs shows that the range did not grow
  // either.
  const size_t lines = transform.ProgramLines().size();
  ASSERT_TRUE(transform.BuildProgram());
  EXPECT_EQ(transform.ProgramLines().size(), lines);
  const testing::Written written = WriteObject(transform);
  EXPECT_TRUE(written.ok);
  EXPECT_NE(written.bytes.find("/Range [ 0.000 1.000  0.000 1.000  0.000 1.000  0.000 1.000 ]\r\n"
                               "/Length"),
            std::string::npos)
      << written.bytes;
}

// Process plates of the other model are converted like spot inks: a cyan
// plate under an RGB alternate takes red away instead of adding nothing.
TEST(SpotColorSpaces, DeviceNAlternateByOutputModeAndPlatesOfTheOtherModel) {
  struct Case {
    int32_t objectColors;
    uint16_t processType;
    const char* alternate;
  };
  // Settings 0 and 1 force RGB and CMYK even against the plates' process type. Setting 3 follows
  // the plates: RGB for an RGB process, CMYK when there is none.
  const Case cases[] = {{0, Plates::kCMYKProcess, "/DeviceRGB "},
                        {1, Plates::kRGBProcess, "/DeviceCMYK "},
                        {3, Plates::kRGBProcess, "/DeviceRGB "},
                        {3, Plates::kNoProcess, "/DeviceCMYK "}};
  for (const Case& c : cases) {
    Document document;
    document.settings->SetObjectColors(c.objectColors);
    Plates plates = CyanAndSpotRed();
    plates.SetProcessType(c.processType);
    auto* deviceN =
        WPDFSpotColorSpaces::AddDeviceNColorSpace(document.collection, document, plates);
    ASSERT_NE(deviceN, nullptr);
    const std::string space = WriteObject(*deviceN->Space()).bytes;
    // The closing bracket of the names array anchors the search, so only the alternate right
    // behind it can match.
    EXPECT_NE(space.find(std::string("]\r\n") + c.alternate), std::string::npos) << space;
    EXPECT_NE(WriteObject(*deviceN->Colorants()).bytes.find(c.alternate), std::string::npos);
    if (std::string(c.alternate) != "/DeviceRGB ") continue;
    WriteObject(*deviceN->TintTransform());
    const auto& program = deviceN->TintTransform()->ProgramLines();
    // The red output (last made): the cyan plate at depth 2 filters it.
    const auto red = std::find(program.begin(), program.end(), "1.0 exch sub 5 1 roll\r\n");
    EXPECT_EQ(red, program.end()) << "RGB outputs roll without the CMYK inversion";
    // Here v is what full ink leaves of the output, so the factor is 1 - t(1 - v): 1 at tint 0 and
    // v at tint 1. The pattern wants 0 before the decimal point, so a plate that left an output at
    // 1.000 would not be counted.
    const std::regex cyanOnRed("2 index 0\\.\\d{3} 1\\.0 exch sub mul 1\\.0 exch sub mul\r\n");
    int cyanLines = 0;
    for (const std::string& line : program) cyanLines += std::regex_match(line, cyanOnRed);
    EXPECT_EQ(cyanLines, 3) << "one on each RGB output";
  }
}

TEST(SpotColorSpaces, WhatNoSpaceCanStandFor) {
  Document document;
  EXPECT_EQ(WPDFSpotColorSpaces::AddDeviceN(document.collection, document, {}), nullptr);
  Plates unknown = CyanAndSpotRed();
  // One plate of no known ink is enough to refuse the whole space, although the other two are
  // usable.
  unknown.AddPlate(9);
  EXPECT_EQ(WPDFSpotColorSpaces::AddDeviceNColorSpace(document.collection, document, unknown),
            nullptr);
  EXPECT_EQ(WPDFSpotColorSpaces::AddSeparation(document.collection, document,
                                               CLR_COLORSPEC::MakeRGB(1, 2, 3)),
            nullptr);
  // All three calls shared this collection, so a refusal must not leave a half-made space in it.
  EXPECT_TRUE(document.collection.Resources(Category::ColorSpaces).empty());
}

// No name is empty and no DeviceN space names an ink twice.
TEST(SpotColorSpaces, ColorantNamesAreNeverEmptyNorRepeated) {
  // Both colours have spot number 0 and differ only in their alternates. Their names must differ
  // too, or two inks would pass for one.
  const CLR_COLORSPEC unnamedA =
      CLR_COLORSPEC::MakeSPOT(0, CLR_COLORSPEC::MakeCMYK(10, 0, 0, 0), 100);
  const CLR_COLORSPEC unnamedB =
      CLR_COLORSPEC::MakeSPOT(0, CLR_COLORSPEC::MakeCMYK(0, 10, 0, 0), 100);
  EXPECT_FALSE(GetSpotColorName(unnamedA).empty());
  EXPECT_NE(GetSpotColorName(unnamedA), GetSpotColorName(unnamedB));
  Plates plates;
  plates.AddColorPlate(SpotRed(), Plates::kSpotPlate);
  // The same ink at another density has the same name, so the second plate gets the suffix 2 while
  // the first keeps its plain name.
  plates.AddColorPlate(SpotRed(30), Plates::kSpotPlate);
  plates.AddPlate(Plates::kBlack);
  EXPECT_EQ(ColorantNames(plates),
            (std::vector<std::u16string>{u"Spot Red", u"Spot Red 2", u"Black"}));
}

struct OperatorCase {
  const char* name;
  CLR_COLORSPEC color;
  bool fill;
  const char* written;  // a regular expression
};

TEST(SpotColorSpaces, ColourOperatorsSelectTheInksSpace) {
  // Values are divided by the maximum given last: 50 of 100 is written as 0.5000.
  auto deviceN =
      std::make_shared<WClrColorDeviceN>(CyanAndSpotRed(), std::vector<uint16_t>{50, 0}, 100);
  Plates unknownPlates = CyanAndSpotRed();
  unknownPlates.AddPlate(9);
  // With no space to select, the colour falls back to CMYK operands: cyan at 255 of 255 gives
  // 1.0000 and the rest 0.
  auto unknown =
      std::make_shared<WClrColorDeviceN>(unknownPlates, std::vector<uint16_t>{255, 0, 0}, 255);
  CLR_COLORSPEC registration = CLR_COLORSPEC::MakeREGCOLOR();
  registration.SetDensity(50);
  const OperatorCase cases[] = {
      {"spot fill at 40 %", SpotRed(40), true, "/CS\\d+ cs 0\\.4000 scn\r\n"},
      {"registration stroke at its density", registration, false, "/CS\\d+ CS 0\\.5000 SCN\r\n"},
      {"DeviceN values in plate order", CLR_COLORSPEC::MakeDeviceN(deviceN), true,
       "/CS\\d+ cs 0\\.5000 0\\.0000 scn\r\n"},
      {"DeviceN with a plate of no ink type: a process colour", CLR_COLORSPEC::MakeDeviceN(unknown),
       true, "1\\.0000 0\\.0000 0\\.0000 0\\.0000 k\r\n"},
      {"spot tint above 100 % is full ink", SpotRed(250), true, "/CS\\d+ cs 1\\.0000 scn\r\n"},
  };
  for (const OperatorCase& c : cases) {
    // A fresh document per case leaves only this colour's operators in the stream, which the
    // whole-text match below relies on. Space numbers are matched loosely.
    testing::TestContext document;
    auto content = testing::OpenContentStream(document, document.textLayout);
    EXPECT_TRUE(content->SetColor(&c.color, c.fill)) << c.name;
    const std::string text = testing::ContentStreamText(*content);
    EXPECT_TRUE(std::regex_match(text, std::regex(c.written))) << c.name << ": " << text;
  }
}

// Registration marks every plate in full whatever density it was drawn
// at: the tint carries the density, once.
TEST(SpotColorSpaces, RegistrationIsAllInksAtItsDensity) {
  testing::TestContext document;
  auto content = testing::OpenContentStream(document, document.textLayout);
  CLR_COLORSPEC registration = CLR_COLORSPEC::MakeREGCOLOR();
  registration.SetDensity(30);
  ASSERT_TRUE(content->SetColor(&registration, false));
  const auto spaces = content->Resources()->Resources(Category::ColorSpaces);
  ASSERT_EQ(spaces.size(), 1u);
  auto* separation = static_cast<WPDFColorSpaceSepResource*>(spaces[0]);
  // The alternate stays at 100 for each ink despite the density of 30. Scaling it as well would
  // apply the density twice, giving 0.09 instead of 0.3.
  EXPECT_EQ(separation->Alternate(), CLR_COLORSPEC::MakeCMYK(100, 100, 100, 100));
  // All is the colorant name PDF reserves for every plate of the device at once.
  EXPECT_EQ(static_cast<WPDFColorSpaceSep*>(separation->Space())->ColorantName(), u"All");
}

// Outside the standards the application's setting picks the alternate's
// model; a standard's file gets its output intent's.
TEST(SpotColorSpaces, SpotAlternateModelByVersion) {
  struct Case {
    int32_t version;
    int32_t objectColors;
    uint16_t expected;
  };
  // The first row takes the application's RGB. The rows expecting CMYK show that setting being
  // passed over, and version 5 gives either model depending on the object colours.
  const Case cases[] = {{1, 3, CLR_COLORSPEC::kRGB},         {3, 1, CLR_COLORSPEC::kCMYKPercent},
                        {4, 1, CLR_COLORSPEC::kCMYKPercent}, {11, 1, CLR_COLORSPEC::kCMYKPercent},
                        {5, 3, CLR_COLORSPEC::kCMYKPercent}, {5, 0, CLR_COLORSPEC::kRGB}};
  // This setting is static and outlives the test, so it is set again at the end. The loop uses
  // EXPECT rather than ASSERT, so a failed row still reaches that line.
  ColorSystem::ApplicationColorSettings::SetSpotAlternateType(CLR_COLORSPEC::kRGB);
  for (const Case& c : cases) {
    testing::TestContext document;
    document.settings->SetPDFVersion(c.version);
    document.settings->SetObjectColors(c.objectColors);
    auto content = testing::OpenContentStream(document, document.textLayout);
    CLR_COLORSPEC alternate;
    content->ConvertSpotColor(alternate, SpotRed());
    EXPECT_EQ(alternate.GetType(), c.expected) << c.version << " " << c.objectColors;
  }
  ColorSystem::ApplicationColorSettings::SetSpotAlternateType(CLR_COLORSPEC::kCMYKPercent);
}

}  // namespace
}  // namespace pympdf
