// Placed images exported through the public API and read back by
// poppler's pdfimages, qpdf and Ghostscript: images of few colours as
// Indexed images, an encrypted lookup table, and a duotone's two inks as
// two separations.

#include <gtest/gtest.h>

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

const tagRECT kPlacement{-In(1), In(1), In(1), -In(1)};

// A 20 × 15 picture of exactly `colours` colours (at most 300).
UDIIMG FewColours(int colours) {
  UDIIMG image;
  image.raster = testing::MakeRaster(RasterType::kRGB, 20, 15, [colours](int32_t x, int32_t y) {
    const int i = (y * 20 + x) % colours;
    return Rgb{uint8_t(i % 256), uint8_t(i / 256 * 100 + 20), uint8_t(255 - i % 200)};
  });
  return image;
}

void ExportImage(ExportFixture& fixture, const UDIIMG& image) {
  fixture.AddDocument({testing::kLetter});
  fixture.settings().SetCompressBitmaps(3);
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
    if (c.objectColors != 0) continue;
    const testing::RenderedPage extracted =
        testing::ExtractedImage(fixture.output(), fixture.dir.path());
    const UDIIMG source = FewColours(c.colours);
    for (int32_t y = 0; y < 15; ++y)
      for (int32_t x = 0; x < 20; ++x) {
        const int i = (y * 20 + x) % c.colours;
        const Rgb expected{uint8_t(i % 256), uint8_t(i / 256 * 100 + 20), uint8_t(255 - i % 200)};
        ASSERT_EQ(extracted.At(x, y), expected) << x << " " << y;
      }
  }
}

// The lookup string of the file's Indexed space, as qpdf shows it.
std::string LookupString(const std::filesystem::path& pdf) {
  for (const auto& [number, json] : testing::QpdfObjects(pdf)) {
    std::smatch match;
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
  ASSERT_FALSE(table.empty());
  EXPECT_EQ(LookupString(encrypted.dir / "decrypted.pdf"), table);
  EXPECT_EQ(encrypted.OutputBytes().find(plain.OutputBytes().substr(
                plain.OutputBytes().find("<", plain.OutputBytes().find("/Indexed")), 40)),
            std::string::npos)
      << "the table is not in the clear";
}

}  // namespace
}  // namespace pympdf
