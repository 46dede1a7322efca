// Placed images exported through the public API and read back by
// poppler's pdfimages, qpdf and Ghostscript: images of few colours as
// Indexed images, an encrypted lookup table, and a duotone's two inks as
// two separations.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>

#include "pympdf/PortDriver.h"
#include "pympdf/SpotColorNames.h"
#include "support/ExportFixture.h"
#include "support/HostDrawing.h"
#include "support/HostRasters.h"
#include "support/PdfImages.h"
#include "support/PdfInspect.h"
#include "support/RenderedPage.h"
#include "support/TestFiles.h"

namespace pympdf {
namespace {

using testing::ExportFixture;
using testing::In;
using testing::Rgb;

// Builds small raster images in memory, draws them through the port while a one-page document is
// exported, and judges the finished PDF with outside readers. Settings go onto a fixture first,
// since the export takes place inside the test or in ExportImage and the readers see only the file
// it leaves. Tests that need no drawing attributes share ExportImage; the one-bit and lens tests
// run the same steps themselves because they pass attributes or draw something beneath the image.
// Each image lands on the same two-inch square around the page's centre, which fixes where
// rendered pixels are sampled.
const tagRECT kPlacement{-In(1), In(1), In(1), -In(1)};

// A 20 × 15 picture of exactly `colours` colours (at most 300).
UDIIMG FewColours(int colours) {
  // Red and green together identify i, so no two indices share a colour: i = 0 gives red 0, green
  // 20, while i = 256 gives red 0, green 120. The picture has 20 × 15 = 300 pixels, hence the
  // limit; at 300 each colour occurs exactly once.
  UDIIMG image;
  image.raster = testing::MakeRaster(RasterType::kRGB, 20, 15, [colours](int32_t x, int32_t y) {
    const int i = (y * 20 + x) % colours;
    return Rgb{uint8_t(i % 256), uint8_t(i / 256 * 100 + 20), uint8_t(255 - i % 200)};
  });
  return image;
}

// Runs the whole export, so callers must have made their other settings before the call. It
// returns void because the ASSERT macros require that.
void ExportImage(ExportFixture& fixture, const UDIIMG& image) {
  fixture.AddDocument({testing::kLetter});
  fixture.settings().SetCompressBitmaps(3);
  // The image is captured by value, so the callback does not depend on the caller's reference.
  // That capture is const inside the lambda, and DrawImage is handed a local copy instead.
  fixture.DrawPagesWith([image](const PortDriver& port) {
    UDIIMG copy = image;
    EXPECT_EQ(port.DrawImage(nullptr, copy, 5, &kPlacement), PortResult::kDone);
  });
  ASSERT_TRUE(fixture.Export());
  ASSERT_TRUE(testing::QpdfCheckClean(fixture.output()));
}

TEST(ImagePlacementExport, FewColoursAreIndexedWithoutChangingAPixel) {
  struct Case {
    int colours;
    int32_t objectColors;
    const char* listed;  // the profiles are embedded
    int components;
  };
  // An Indexed space holds at most 256 entries, so 200 colours fit in one index component and 300
  // must stay at three full components. With ObjectColors 2 even 200 colours come out as a single
  // ICC component rather than as indices.
  const Case cases[] = {{200, 0, "index", 1}, {300, 0, "icc", 3}, {200, 2, "icc", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.colours) + " colours, ObjectColors " +
                 std::to_string(c.objectColors));
    ExportFixture fixture;
    fixture.settings().SetObjectColors(c.objectColors);
    ExportImage(fixture, FewColours(c.colours));
    const auto listed = testing::ListImages(fixture.output());
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].color, c.listed);
    EXPECT_EQ(listed[0].components, c.components);
    // The one-component case no longer holds the source's RGB values, so only the listing is
    // checked for it.
    if (c.objectColors != 0) continue;
    const testing::RenderedPage extracted =
        testing::ExtractedImage(fixture.output(), fixture.dir.path());
    const UDIIMG source = FewColours(c.colours);
    for (int32_t y = 0; y < 15; ++y)
      for (int32_t x = 0; x < 20; ++x) {
        // Repeats the formula of FewColours, so a change there must be made here too. The
        // assertion stops at the first wrong pixel instead of reporting up to 300.
        const int i = (y * 20 + x) % c.colours;
        const Rgb expected{uint8_t(i % 256), uint8_t(i / 256 * 100 + 20), uint8_t(255 - i % 200)};
        ASSERT_EQ(extracted.At(x, y), expected) << x << " " << y;
      }
  }
}

// Indices of four bits are written one a byte, each exactly, under the
// palette's colours.
TEST(ImagePlacementExport, NarrowIndicesKeepTheirColours) {
  UDIIMG image;
  auto raster = std::make_shared<RIMAGE>();
  raster->type = RasterType::kPaletted;
  raster->width = 5;
  raster->height = 3;
  raster->bitsPerPlane = 4;
  auto palette = std::make_shared<RasterPalette>();
  // Three RGB triples in a row: index 0 is red, 1 green and 2 blue, matching the colours array
  // below.
  palette->entries = {255, 0, 0, 0, 128, 0, 0, 0, 255};
  raster->palette = palette;
  // Row 0 is the bottom; index (x + y) % 3.
  for (int32_t y = 0; y < 3; ++y)
    for (int32_t x = 0; x < 5; x += 2) {
      // Two pixels share a byte, the left one in the high four bits. Row 0 has the indices 0 1 2 0
      // 1 and becomes 0x01, 0x20, 0x10; the fifth pixel has no partner, so its low bits are zero
      // padding.
      const auto high = static_cast<uint8_t>((x + y) % 3), low = static_cast<uint8_t>((x + 1 + y) % 3);
      raster->data.push_back(static_cast<uint8_t>(high << 4 | (x + 1 < 5 ? low : 0)));
    }
  image.raster = raster;
  ExportFixture fixture;
  fixture.settings().SetObjectColors(0);
  ExportImage(fixture, image);
  const testing::RenderedPage extracted =
      testing::ExtractedImage(fixture.output(), fixture.dir.path());
  const Rgb colours[] = {{255, 0, 0}, {0, 128, 0}, {0, 0, 255}};
  // The extracted picture counts rows from the top and the raster from the bottom, so 2 - y turns
  // one into the other: the top left pixel comes from raster row 2, index 2, and must be blue.
  for (int32_t y = 0; y < 3; ++y)
    for (int32_t x = 0; x < 5; ++x)
      EXPECT_EQ(extracted.At(x, y), colours[(x + (2 - y)) % 3]) << x << " " << y;
}

// The lookup string of the file's Indexed space, as qpdf shows it.
std::string LookupString(const std::filesystem::path& pdf) {
  for (const auto& [number, json] : testing::QpdfObjects(pdf)) {
    std::smatch match;
    // Matches the four parts of an Indexed array in qpdf's JSON: the name, a base space given as a
    // single string, the highest index, and the table, which is the captured group. The first
    // match wins, and a file without one yields an empty string.
    if (std::regex_search(json, match, std::regex("\"/Indexed\",\\s*\"[^\"]*\",\\s*\\d+,\\s*\"([^\"]*)\"")))
      return match[1];
  }
  return "";
}

TEST(ImagePlacementExport, EncryptedLookupTableDecryptsToThePlainOne) {
  ExportFixture plain;
  ExportImage(plain, FewColours(200));
  ExportFixture encrypted;
  encrypted.settings().SetEncryptionType(2);
  encrypted.settings().SetPermissionsPassword(u"owner");
  ExportImage(encrypted, FewColours(200));
  ASSERT_TRUE(testing::DecryptedCopy(encrypted.output(), "", encrypted.dir / "decrypted.pdf"));
  const std::string table = LookupString(plain.output());
  // Without this check, two files lacking an Indexed space would give equal empty strings and the
  // comparison below would pass.
  ASSERT_FALSE(table.empty());
  EXPECT_EQ(LookupString(encrypted.dir / "decrypted.pdf"), table);
  // Takes 40 bytes from the first "<" after /Indexed in the plain file and looks for them in the
  // encrypted one. Both exports draw the same picture, so a table written unencrypted would show
  // the same bytes.
  EXPECT_EQ(encrypted.OutputBytes().find(plain.OutputBytes().substr(
                plain.OutputBytes().find("<", plain.OutputBytes().find("/Indexed")), 40)),
            std::string::npos)
      << "the table is not in the clear";
}

// A left-to-right gray ramp printed in black and an orange spot ink, the
// black growing with the tone and the orange fading.
UDIIMG BlackAndOrangeDuotone() {
  UDIIMG image;
  image.raster = testing::MakeRaster(RasterType::kGray, 64, 8, [](int32_t x, int32_t) {
    return Rgb{uint8_t(x * 4), uint8_t(x * 4), uint8_t(x * 4)};
  });
  auto duotone = std::make_shared<DUOTONEIUI>();
  duotone->inkCount = 2;
  duotone->inks[0].color = CLR_COLORSPEC::MakeCMYK(0, 0, 0, 100);
  duotone->inks[1].color = CLR_COLORSPEC::MakeSPOT(SpotColorNames::Register(u"Duotone Orange"),
                                                   CLR_COLORSPEC::MakeCMYK(0, 60, 100, 0), 100);
  // The two curves mirror each other, adding up to 255 at every entry: at 252, the ramp's last
  // gray, black has 252 and orange 3.
  for (uint32_t i = 0; i < 256; ++i) {
    duotone->inks[0].toneCurve[i] = i;
    duotone->inks[1].toneCurve[i] = 255 - i;
  }
  image.duotone = duotone;
  return image;
}

// How much each plate varies across the page as Ghostscript separates it:
// the spread of its values, 0 for a plate with nothing on it.
int PlateSpread(const ExportFixture& fixture, const std::string& plate) {
  // Reads the file that Ghostscript's tiffsep device names after the ink, so the separation must
  // already have run with plates.tif in the fixture's folder. If the script fails, its exit code
  // is reported here.
  const auto read = testing::RunCommand(
      "/usr/bin/python3 -c \"import sys; from PIL import Image; p = Image.open(sys.argv[1]); "
      "lo, hi = p.convert('L').getextrema(); print(hi - lo)\" " +
      testing::Quote(fixture.dir / ("plates(" + plate + ").tif")));
  EXPECT_EQ(read.exitCode, 0) << read.output;
  return std::atoi(read.output.c_str());
}

TEST(ImagePlacementExport, DuotoneInksPrintOnTheirOwnPlates) {
  ExportFixture fixture;
  fixture.settings().SetPDFVersion(1);
  fixture.settings().SetConvertSpotColorTo(0);
  ExportImage(fixture, BlackAndOrangeDuotone());
  const auto listed = testing::ListImages(fixture.output());
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].color, "index");
  bool indexedOverTwoInks = false;
  // The object number is not known beforehand, so all objects are searched for an Indexed space
  // with 256 entries whose base is an indirect reference. The DeviceN check below names the inks.
  for (const auto& [number, json] : testing::QpdfObjects(fixture.output()))
    indexedOverTwoInks |= std::regex_search(
        json, std::regex("\"/Indexed\",\\s*\"\\d+ 0 R\",\\s*255,"));
  EXPECT_TRUE(indexedOverTwoInks);
  const std::string bytes = fixture.OutputBytes();
  // A space inside a PDF name is written #20; Ghostscript decodes it, so the plate's file name has
  // a plain space.
  EXPECT_NE(bytes.find("/DeviceN [ /Black /Duotone#20Orange ]"), std::string::npos);
  // PDFSTOPONERROR makes Ghostscript fail on a faulty file instead of repairing it, which gives
  // the exit code its meaning.
  const auto run = testing::RunCommand(
      "gs -q -dNOPAUSE -dBATCH -dPDFSTOPONERROR -sDEVICE=tiffsep -r36 -sOutputFile=" +
      testing::Quote(fixture.dir / "plates.tif") + " " + testing::Quote(fixture.output()));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_GT(PlateSpread(fixture, "Black"), 100);
  EXPECT_GT(PlateSpread(fixture, "Duotone Orange"), 100);

  // Where inks become process colours the duotone is an ordinary image.
  ExportFixture process;
  process.settings().SetPDFVersion(1);
  // Only this setting differs from the first export, so the missing DeviceN space can be put down
  // to it.
  process.settings().SetConvertSpotColorTo(1);
  ExportImage(process, BlackAndOrangeDuotone());
  const auto plain = testing::ListImages(process.output());
  ASSERT_EQ(plain.size(), 1u);
  EXPECT_NE(plain[0].color, "index");
  EXPECT_EQ(process.OutputBytes().find("/DeviceN"), std::string::npos);
}

// A one-bit image's alpha is its soft mask: over a red square, red shows
// where the alpha is 0; where it is 1 the stencil paints its outline
// colour (black) over its fill.
TEST(ImagePlacementExport, OneBitImageShowsWhatItsAlphaHides) {
  ExportFixture fixture;
  fixture.AddDocument({testing::kLetter});
  fixture.settings().SetPDFVersion(1);
  fixture.KeepColoursAsDrawn();
  const RUV_FILL red = RUV_FILL::Uniform(CLR_COLORSPEC::MakeRGB(255, 0, 0));
  const RUV_FILL white = RUV_FILL::Uniform(CLR_COLORSPEC::MakeRGB(255, 255, 255));
  RUV_OUTLINE black;
  black.color = CLR_COLORSPEC::MakeRGB(0, 0, 0);
  UDIIMG image;
  image.raster = testing::MakeRaster(RasterType::kMonochrome, 16, 16,
                                     [](int32_t, int32_t) { return Rgb{0, 0, 0}; });
  // The left half of the image is hidden and the right half shown.
  image.alpha = testing::MakeAlpha(1, 16, 16, [](int32_t x, int32_t) { return x < 8 ? 0 : 255; });
  fixture.DrawPagesWith([&](const PortDriver& port) {
    // Drawn first and half an inch larger than the image on each side, so red lies beneath all of
    // it.
    EXPECT_EQ(port.DrawPolycurve(testing::Filled(red), testing::Square(-1.5, 1.5, 1.5, -1.5)),
              PortResult::kDone);
    // Fill and outline differ so that a stencil painted in the wrong one would show white instead
    // of black.
    const DISPATTRIB colours{&white, &black};
    UDIIMG copy = image;
    EXPECT_EQ(port.DrawImage(&colours, copy, 2, &kPlacement), PortResult::kDone);
  });
  ASSERT_TRUE(fixture.Export());
  ASSERT_TRUE(testing::QpdfCheckClean(fixture.output()));
  EXPECT_TRUE(testing::ContentStreamsBalanced(fixture.output()));
  for (const auto& page : {testing::RenderedPage::Poppler(fixture.output(), 36, fixture.dir.path()),
                           testing::RenderedPage::MuPDF(fixture.output(), 36, fixture.dir.path())}) {
    ASSERT_GT(page.Width(), 0);
    const int cx = page.Width() / 2, cy = page.Height() / 2;
    // At 36 dpi, 18 pixels are half an inch, the middle of each half of the image. Red on the left
    // would also appear if no image were drawn; black on the right shows that it was.
    EXPECT_TRUE(testing::Near(page.At(cx - 18, cy), Rgb{255, 0, 0}))
        << testing::Describe(page.At(cx - 18, cy));
    EXPECT_TRUE(testing::Near(page.At(cx + 18, cy), Rgb{0, 0, 0}))
        << testing::Describe(page.At(cx + 18, cy));
  }
  const auto run = testing::RunCommand("gs -q -dNOPAUSE -dBATCH -dPDFSTOPONERROR -sDEVICE=nullpage " +
                                       testing::Quote(fixture.output()));
  EXPECT_EQ(run.exitCode, 0) << run.output;
}

// A uniform lens is an opacity over the image; a fountain lens puts the
// image into a group painted under the lens's soft mask.
TEST(ImagePlacementExport, LensesOverAnImage) {
  const RUV_FOUNTAINCOLOR stops[] = {{CLR_COLORSPEC::MakeGRAY(0), 0, 50},
                                     {CLR_COLORSPEC::MakeGRAY(255), 100, 50}};
  RUV_FOUNTAINFILL ramp;
  ramp.colors = stops;
  ramp.colorCount = 2;
  const RUV_FILL uniform = RUV_FILL::Uniform(CLR_COLORSPEC::MakeGRAY(0));
  const RUV_FILL fountain{RUV_FILL::kFountain, {}, {}, &ramp, nullptr};
  for (const RUV_FILL* lensFill : {&uniform, &fountain}) {
    SCOPED_TRACE(lensFill->type);
    ExportFixture fixture;
    fixture.AddDocument({testing::kLetter});
    fixture.settings().SetPDFVersion(1);
    // A transparency of 40 percent leaves an opacity of 0.6, the /ca value searched for below.
    const RUV_LENS lens = testing::TransparencyLens(lensFill, 40);
    fixture.DrawPagesWith([&](const PortDriver& port) {
      DISPATTRIB attributes;
      attributes.SetSimpleLens(&lens);
      UDIIMG image = FewColours(300);
      EXPECT_EQ(port.DrawImage(&attributes, image, 5, &kPlacement), PortResult::kDone);
    });
    ASSERT_TRUE(fixture.Export());
    ASSERT_TRUE(testing::QpdfCheckClean(fixture.output()));
    EXPECT_TRUE(testing::ContentStreamsBalanced(fixture.output()));
    const std::string page = testing::PageContents(fixture.output()).at(0);
    bool opacity = false;
    for (const auto& [number, json] : testing::QpdfObjects(fixture.output()))
      opacity |= json.find("\"/ca\": 0.6") != std::string::npos;
    // The uniform lens leaves the image painted directly by the page. Under the fountain lens the
    // page must paint only a form, so an image name in its own content would mean the group was
    // bypassed.
    if (lensFill == &uniform) {
      EXPECT_TRUE(opacity);
      EXPECT_NE(page.find("/Im"), std::string::npos) << page;
    } else {
      EXPECT_TRUE(std::regex_search(page, std::regex("/Fm\\d+ Do"))) << page;
      EXPECT_EQ(page.find("/Im"), std::string::npos) << page;
    }
    const auto run = testing::RunCommand(
        "gs -q -dNOPAUSE -dBATCH -dPDFSTOPONERROR -sDEVICE=nullpage " +
        testing::Quote(fixture.output()));
    EXPECT_EQ(run.exitCode, 0) << run.output;
  }
}

}  // namespace
}  // namespace pympdf
