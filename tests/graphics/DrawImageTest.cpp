// The draw-image operation as written into a content stream: the
// placement's "cm" after the image's overprint state, the frame clip and
// the crop to whole pixels, an invisible image, a one-bit image's colours,
// a merge mode's blend state, one DeviceN space for two images, and that a
// failing image leaves every "q" closed and nothing listed.

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "graphics/WPDFExtGStateResource.h"
#include "graphics/WPDFForm.h"
#include "graphics/WPDFFormResource.h"
#include "graphics/WPDFMarkingContext.h"
#include "graphics/color/WPDFColorSpaceDeviceNResource.h"
#include "graphics/color/WPDFColorSpaceIndexedResource.h"
#include "pympdf/ClipRecord.h"
#include "pympdf/IPDFSettings.h"
#include "pympdf/PortDriver.h"
#include "pympdf/SpotColorNames.h"
#include "support/ContentStreamText.h"
#include "support/DrawingPort.h"
#include "support/HostRasters.h"
#include "support/PdfInspect.h"
#include "support/TestPdfDocument.h"

namespace pympdf {
namespace {

using Category = WPDFResources::Category;
using testing::Rgb;

constexpr int32_t kInch = 254000;
const tagRECT kInchSquare{0, kInch, kInch, 0};

struct Page : testing::DrawingPort {
  Page() { settings().SetPreserveDocument(false); }
  IPDFSettings& settings() { return fixture.settings(); }
  int32_t Draw(const UDIIMG& image, int32_t kind, const tagRECT* placement = &kInchSquare,
               const tagRECT* frame = nullptr, const DISPATTRIB* attributes = nullptr,
               const MATRIX* matrix = nullptr) {
    UDIIMG copy = image;
    return Driver().DrawImage(attributes, copy, kind, placement, matrix, frame);
  }
  size_t Listed(Category category) { return content->Resources()->Resources(category).size(); }
};

UDIIMG Picture(int32_t type = RasterType::kRGB, int32_t width = 10, int32_t height = 10) {
  UDIIMG image;
  // More than 256 colours, so that nothing is made paletted.
  image.raster = testing::MakeRaster(type, width, height, [](int32_t x, int32_t y) {
    return Rgb{uint8_t(x * 25), uint8_t(y * 25), uint8_t(x * y)};
  });
  return image;
}

UDIIMG Stencil() {
  UDIIMG image;
  image.raster = testing::MakeRaster(RasterType::kMonochrome, 8, 8, [](int32_t x, int32_t) {
    return x < 4 ? Rgb{0, 0, 0} : Rgb{255, 255, 255};
  });
  return image;
}

TEST(DrawImage, AnInchCoversAnInchAndAUnitAfterTheOverprintState) {
  Page page;
  page.settings().SetPreserveDocument(true);
  EXPECT_EQ(page.Draw(Picture(), 3), PortResult::kDone);
  EXPECT_TRUE(std::regex_match(
      page.Text(), std::regex("/GS\\d+ gs\r\nq\r\n72\\.00028 0\\.00000 0\\.00000 72\\.00028 "
                              "0\\.0000 0\\.0000 cm\r\n/Im\\d+ Do\r\nQ\r\n")))
      << page.Text();
  EXPECT_EQ(page.Listed(Category::Images), 1u);
}

// 10 × 10 pixels of 25400 units; the frame's edges lie inside pixels 1
// to 6 across and 2 to 8 up.
TEST(DrawImage, FrameClipsAndCropsToWholePixels) {
  const tagRECT frame{30000, 210000, 160000, 55000};
  for (const bool crop : {false, true}) {
    SCOPED_TRACE(crop);
    Page page;
    page.settings().SetCropImagesToVisible(crop);
    EXPECT_EQ(page.Draw(Picture(), 3, &kInchSquare, &frame), PortResult::kDone);
    const std::string text = page.Text();
    // The frame's corners as a clip, around the image's own state.
    EXPECT_EQ(text.find("q\r\n8.5039 15.5906 m\r\n8.5039 59.5276 l\r\n45.3543 59.5276 l\r\n"
                        "45.3543 15.5906 l\r\nh\r\nW\r\nn\r\nq\r\n"),
              0u)
        << text;
    EXPECT_TRUE(testing::Balanced(text)) << text;
    // Cropped: pixels 1 to 6 across (25400 to 177800) and 2 to 8 up
    // (50800 to 228600), 6 × 7 pixels placed there.
    const std::string cm = crop ? "43.20028 0.00000 0.00000 50.40028 7.2000 14.4000 cm"
                                : "72.00028 0.00000 0.00000 72.00028 0.0000 0.0000 cm";
    EXPECT_NE(text.find(cm), std::string::npos) << text;
  }
}

TEST(DrawImage, InvisibleImageWritesNothingWhenCroppingToWhatShows) {
  for (const bool crop : {false, true}) {
    Page page;
    page.settings().SetCropImagesToVisible(crop);
    ClipRecord clip;
    clip.kind = ClipRecord::kRectangle;
    clip.shape.rect = {2 * kInch, 3 * kInch, 3 * kInch, 2 * kInch};
    ASSERT_EQ(page.Driver().PushClip(clip, 1), PortResult::kDone);
    EXPECT_EQ(page.Draw(Picture(), 3), PortResult::kDone);
    const std::string text = page.Text();
    EXPECT_EQ(text.find("Do") == std::string::npos, crop) << text;
    EXPECT_EQ(text.find(" cm\r\n") == std::string::npos, crop) << text;
    EXPECT_EQ(page.Listed(Category::Images), crop ? 0u : 1u);
  }
}

TEST(DrawImage, OneBitImagePaintsItsOutlineColourThroughTheStencil) {
  const RUV_FILL red = RUV_FILL::Uniform(CLR_COLORSPEC::MakeRGB(255, 0, 0));
  RUV_OUTLINE blue;
  blue.color = CLR_COLORSPEC::MakeRGB(0, 0, 255);
  RUV_OUTLINE invisible;
  invisible.flags = RUV_OUTLINE::kNoOutline;
  const DISPATTRIB filled{&red, &blue};
  const DISPATTRIB unpainted{nullptr, &invisible};
  struct Case {
    const char* name;
    const DISPATTRIB* attributes;
    const char* colours;  // between the "cm" and the "Do"
  };
  const Case cases[] = {
      {"fill and outline", &filled,
       "1.0000 0.0000 0.0000 rg\r\n0.0000 0.0000 1.0000 1.0000 re f\r\n"
       "0.0000 0.0000 1.0000 rg\r\n"},
      {"invisible outline", &unpainted, "0.0000 0.0000 0.0000 0.0000 k\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Page page;
    EXPECT_EQ(page.Draw(Stencil(), 2, &kInchSquare, nullptr, c.attributes), PortResult::kDone);
    EXPECT_NE(page.Text().find(std::string(" cm\r\n") + c.colours + "/Im"), std::string::npos)
        << page.Text();
    ASSERT_EQ(page.Listed(Category::Images), 1u);
  }
}

TEST(DrawImage, MergeModeSelectsABlendStateBeforeThePainting) {
  Page page;
  page.fixture.settings().SetPDFVersion(1);
  UDIIMG image = Picture();
  image.mergeMode = 9;
  EXPECT_EQ(page.Draw(image, 3), PortResult::kDone);
  std::smatch match;
  const std::string text = page.Text();
  ASSERT_TRUE(std::regex_search(text, match, std::regex(" cm\r\n(/GS\\d+) gs\r\n/Im\\d+ Do")))
      << text;
  ASSERT_EQ(page.Listed(Category::ExtGStates), 1u);
  const std::string state =
      testing::WriteObject(*static_cast<WPDFExtGStateResource*>(
                               page.content->Resources()->Resources(Category::ExtGStates)[0])
                               ->State())
          .bytes;
  EXPECT_NE(state.find("/SMask /None"), std::string::npos) << state;
  EXPECT_NE(state.find("/BM /Multiply"), std::string::npos) << state;
}

TEST(DrawImage, TwoImagesOfOnePlateSetShareItsSpace) {
  Page page;
  auto plates = std::make_shared<WClrColorSpaceDeviceN>();
  plates->AddPlate(WClrColorSpaceDeviceN::kCyan);
  plates->AddColorPlate(
      CLR_COLORSPEC::MakeSPOT(SpotColorNames::Register(u"Plate Green"),
                              CLR_COLORSPEC::MakeCMYK(80, 0, 100, 0), 100),
      WClrColorSpaceDeviceN::kSpotPlate);
  UDIIMG image = Picture(RasterType::kGray, 4, 4);
  image.deviceN = true;
  image.deviceNPlanes = {Picture(RasterType::kGray, 4, 4).raster};
  image.plates = plates;
  EXPECT_EQ(page.Draw(image, 3), PortResult::kDone);
  EXPECT_EQ(page.Draw(image, 3), PortResult::kDone);
  EXPECT_EQ(page.Listed(Category::ColorSpaces), 1u);
  EXPECT_EQ(page.Listed(Category::Images), 2u);
  // Without its plate set a DeviceN image is nothing to draw.
  image.plates = nullptr;
  EXPECT_EQ(page.Draw(image, 3), PortResult::kFailed);
  EXPECT_EQ(page.Listed(Category::Images), 2u);
  EXPECT_TRUE(testing::Balanced(page.Text()));
}

// A lens whose transparency varies puts the image into a group, drawn
// where the image lies and painted here; a uniform one leaves the image
// in this stream. Neither where the file has no transparency.
TEST(DrawImage, VaryingLensPutsTheImageIntoAGroup) {
  RUV_FOUNTAINFILL ramp;
  const RUV_FILL fountain{RUV_FILL::kFountain, {}, {}, &ramp, nullptr};
  const RUV_FILL uniform = RUV_FILL::Uniform(CLR_COLORSPEC::MakeGRAY(0));
  struct Case {
    const char* name;
    int32_t pdfVersion;
    const RUV_FILL* lensFill;
    bool grouped;
  };
  const Case cases[] = {{"fountain lens", 1, &fountain, true},
                        {"uniform lens", 1, &uniform, false},
                        {"fountain lens in PDF 1.3", 0, &fountain, false},
                        {"fountain lens in PDF/A-1b", 5, &fountain, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Page page;
    page.settings().SetPDFVersion(c.pdfVersion);
    RUV_LENS lens;
    lens.type = RUV_LENS::kTransparency;
    lens.fill = c.lensFill;
    lens.p1 = 40;
    DISPATTRIB attributes;
    attributes.SetSimpleLens(&lens);
    const tagRECT placement{kInch, 2 * kInch, 2 * kInch, kInch};
    EXPECT_EQ(page.Draw(Picture(), 3, &placement, nullptr, &attributes), PortResult::kDone);
    const std::string text = page.Text();
    EXPECT_TRUE(testing::Balanced(text)) << text;
    EXPECT_EQ(page.Listed(Category::Forms), c.grouped ? 1u : 0u);
    EXPECT_EQ(page.Listed(Category::Images), c.grouped ? 0u : 1u);
    if (!c.grouped) continue;
    EXPECT_TRUE(std::regex_search(text, std::regex("q\r\n(/GS\\d+ gs\r\n)?/Fm\\d+ Do\r\nQ\r\n")))
        << text;
    auto* group = static_cast<WPDFFormResource*>(
        page.content->Resources()->Resources(Category::Forms)[0])->Form();
    EXPECT_EQ(group->FormResources().Resources(Category::Images).size(), 1u);
    // Measured from the group's corner, which its own "cm" puts back at
    // an inch from the page's.
    const std::string inside = testing::ContentStreamText(*group);
    EXPECT_NE(inside.find("72.00028 0.00000 0.00000 72.00028 0.0000 0.0000 cm"), std::string::npos)
        << inside;
    EXPECT_EQ(inside.find("1.00000 0.00000 0.00000 1.00000 72.0000 72.0000 cm\r\n"), 0u) << inside;
  }
}

// In RGB or CMYK output the inks are printed over each other into a
// process image; in native output they stay inks.
TEST(DrawImage, DeviceNImageIsComposedWhereTheOutputHasOneModel) {
  for (const int32_t objectColors : {0, 1, 3}) {
    SCOPED_TRACE(objectColors);
    Page page;
    page.settings().SetObjectColors(objectColors);
    auto plates = std::make_shared<WClrColorSpaceDeviceN>();
    plates->AddPlate(WClrColorSpaceDeviceN::kCyan);
    plates->AddPlate(WClrColorSpaceDeviceN::kYellow);
    UDIIMG image = Picture(RasterType::kGray, 4, 4);
    image.deviceN = true;
    image.deviceNPlanes = {Picture(RasterType::kGray, 4, 4).raster};
    image.plates = plates;
    EXPECT_EQ(page.Draw(image, 3), PortResult::kDone);
    // The composed image has few colours: it is written Indexed, its
    // table in the output's model.
    ASSERT_EQ(page.Listed(Category::ColorSpaces), 1u);
    WPDFResource* space = page.content->Resources()->Resources(Category::ColorSpaces)[0];
    if (objectColors == 3) {
      EXPECT_NE(dynamic_cast<WPDFColorSpaceDeviceNResource*>(space), nullptr);
      continue;
    }
    auto* indexed = dynamic_cast<WPDFColorSpaceIndexedResource*>(space);
    ASSERT_NE(indexed, nullptr);
    EXPECT_EQ(indexed->Indexed()->baseText, objectColors == 0 ? "/DeviceRGB " : "/DeviceCMYK ");
  }
}

// Bad input answers 100 with nothing written; a failure on the way closes
// every "q" it opened and lists no image.
TEST(DrawImage, FailuresLeaveTheStreamBalancedAndListNothing) {
  const tagRECT frame{30000, 210000, 160000, 55000};
  UDIIMG unsound = Picture();
  unsound.raster->data.resize(10);
  UDIIMG noInks = Picture(RasterType::kGray);
  noInks.duotone = std::make_shared<DUOTONEIUI>();
  UDIIMG noPlates = Picture(RasterType::kGray);
  noPlates.deviceN = true;
  struct Case {
    const char* name;
    UDIIMG image;
    int32_t kind;
    bool writes;
  };
  const Case cases[] = {
      {"kind above 6", Picture(), 7, false},
      {"one-bit without an outline", Stencil(), 1, false},
      {"unsound raster", unsound, 3, false},
      // These fail after the frame's clip is written.
      {"duotone without inks", noInks, 5, true},
      {"DeviceN without plates", noPlates, 5, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Page page;
    EXPECT_EQ(page.Draw(c.image, c.kind, &kInchSquare, &frame), PortResult::kFailed);
    EXPECT_EQ(page.Listed(Category::Images), 0u);
    const std::string text = page.Text();
    if (!c.writes) {
      EXPECT_EQ(text, "");
    }
    EXPECT_TRUE(testing::Balanced(text)) << text;
  }
}

}  // namespace
}  // namespace pympdf
