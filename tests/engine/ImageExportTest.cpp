// Host images exported through the public API and read back by poppler's
// pdfimages, qpdf and three renderers.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "pympdf/PortDriver.h"
#include "support/ExportFixture.h"
#include "support/HostDrawing.h"
#include "support/HostRasters.h"
#include "support/PdfInspect.h"
#include "support/RenderedPage.h"
#include "support/TestFiles.h"

namespace pympdf {
namespace {

using testing::ExportFixture;
using testing::In;
using testing::kAsymmetricHeight;
using testing::kAsymmetricWidth;
using testing::kInch;
using testing::RenderedPage;
using testing::Rgb;

// One line of "pdfimages -list".
struct ListedImage {
  std::string type, color, enc;
  int width = 0, height = 0, bpc = 0;
};

std::vector<ListedImage> ListImages(const std::filesystem::path& pdf) {
  const auto run = testing::RunCommand("pdfimages -list " + testing::Quote(pdf));
  EXPECT_EQ(run.exitCode, 0) << run.output;
  std::vector<ListedImage> images;
  std::istringstream lines(run.output);
  std::string line;
  std::getline(lines, line);  // the header
  std::getline(lines, line);  // its rule
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    ListedImage image;
    int page = 0, number = 0, comp = 0;
    if (fields >> page >> number >> image.type >> image.width >> image.height >> image.color >>
        comp >> image.bpc >> image.enc)
      images.push_back(image);
  }
  return images;
}

// The 65 × 47 picture placed 2.6 by 1.88 inches about the page centre.
const tagRECT kPlacement{-In(1.3), In(0.94), In(1.3), -In(0.94)};

void DrawImage(ExportFixture& fixture, UDIIMG image, int32_t kind, std::vector<int32_t>& answers) {
  fixture.DrawPagesWith([image, kind, &answers](const PortDriver& port) mutable {
    answers.push_back(port.DrawImage(nullptr, image, kind, &kPlacement));
  });
}

UDIIMG Asymmetric(int32_t type) {
  UDIIMG image;
  image.raster = testing::MakeRaster(type, kAsymmetricWidth, kAsymmetricHeight,
                                     &testing::AsymmetricPixel);
  return image;
}

// The first image pdfimages extracts, decoded.
RenderedPage ExtractedImage(const ExportFixture& fixture) {
  const auto prefix = fixture.dir / "extracted";
  const auto run = testing::RunCommand("pdfimages " + testing::Quote(fixture.output()) + " " +
                                       testing::Quote(prefix));
  EXPECT_EQ(run.exitCode, 0) << run.output;
  return RenderedPage::FromPpm(testing::ReadFileBytes(prefix.string() + "-000.ppm"));
}

double Psnr(const RenderedPage& page) {
  double squares = 0;
  for (int y = 0; y < kAsymmetricHeight; ++y)
    for (int x = 0; x < kAsymmetricWidth; ++x) {
      const Rgb a = page.At(x, y), b = testing::AsymmetricPixel(x, y);
      for (const auto& [p, q] : {std::pair{a.r, b.r}, {a.g, b.g}, {a.b, b.b}})
        squares += (p - q) * (p - q);
    }
  const double mse = squares / (3.0 * kAsymmetricWidth * kAsymmetricHeight);
  return mse == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / mse);
}

TEST(ImageExport, EveryCompressionKeepsThePictureTheRightWayUp) {
  struct Case {
    int32_t compressBitmaps;
    int32_t pdfVersion;  // JPEG 2000 needs PDF 1.5
    const char* filter;
    const char* enc;
    bool exact;
  };
  const Case cases[] = {{1, 1, "/LZWDecode", "image", true},
                        {3, 1, "/FlateDecode", "image", true},
                        {2, 1, "/DCTDecode", "jpeg", false},
                        {4, 2, "/JPXDecode", "jpx", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filter);
    ExportFixture fixture;
    fixture.AddDocument({testing::kLetter});
    fixture.KeepColoursAsDrawn();
    fixture.settings().SetObjectColors(0);
    fixture.settings().SetCompressBitmaps(c.compressBitmaps);
    fixture.settings().SetPDFVersion(c.pdfVersion);
    std::vector<int32_t> answers;
    DrawImage(fixture, Asymmetric(RasterType::kRGB), 5, answers);
    ASSERT_TRUE(fixture.Export());
    EXPECT_EQ(answers, std::vector<int32_t>{PortResult::kDone});
    ASSERT_TRUE(testing::QpdfCheckClean(fixture.output()));
    EXPECT_NE(fixture.OutputBytes().find(c.filter), std::string::npos);
    const auto listed = ListImages(fixture.output());
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].enc, c.enc);
    EXPECT_EQ(listed[0].color, "rgb");
    EXPECT_EQ(listed[0].width, kAsymmetricWidth);
    EXPECT_EQ(listed[0].height, kAsymmetricHeight);
    const RenderedPage extracted = ExtractedImage(fixture);
    ASSERT_EQ(extracted.Width(), kAsymmetricWidth);
    ASSERT_EQ(extracted.Height(), kAsymmetricHeight);
    if (c.exact) {
      EXPECT_EQ(Psnr(extracted), 99) << "samples as drawn";
    } else {
      EXPECT_GT(Psnr(extracted), 30);
    }
    EXPECT_TRUE(testing::Near(extracted.At(2, 2), {255, 0, 0})) << "red stays top left";
    EXPECT_TRUE(testing::Near(extracted.At(62, 44), {0, 0, 255})) << "blue bottom right";
  }
}

// The page rendered by each reader at the red and the blue quarter.
struct QuarterColours {
  Rgb red, blue;
};

QuarterColours RenderQuarters(const RenderedPage& page) {
  // 18 dpi: the letter page is 153 × 198 pixels; the picture's quarters
  // lie 12 pixels left and right of the centre, 8 above and below.
  const int cx = page.Width() / 2, cy = page.Height() / 2;
  return {page.At(cx - 12, cy - 8), page.At(cx + 12, cy + 8)};
}

TEST(ImageExport, CmykJpegRendersLikeTheSameImageInFlate) {
  std::vector<std::vector<QuarterColours>> byCompression;
  for (const int32_t compressBitmaps : {3, 2}) {
    ExportFixture fixture;
    fixture.AddDocument({testing::kLetter});
    fixture.KeepColoursAsDrawn();
    fixture.settings().SetObjectColors(1);
    fixture.settings().SetCompressBitmaps(compressBitmaps);
    std::vector<int32_t> answers;
    DrawImage(fixture, Asymmetric(RasterType::kRGB), 5, answers);
    ASSERT_TRUE(fixture.Export());
    ASSERT_TRUE(testing::QpdfCheckClean(fixture.output()));
    const auto listed = ListImages(fixture.output());
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].color, "cmyk");
    EXPECT_EQ(listed[0].enc, compressBitmaps == 2 ? "jpeg" : "image");
    std::vector<QuarterColours> renders;
    for (const RenderedPage& page : {RenderedPage::Poppler(fixture.output(), 18, fixture.dir.path()),
                                     RenderedPage::MuPDF(fixture.output(), 18, fixture.dir.path()),
                                     RenderedPage::Ghostscript(fixture.output(), 18,
                                                               fixture.dir.path())}) {
      EXPECT_EQ(page.Complaints(), "");
      renders.push_back(RenderQuarters(page));
    }
    byCompression.push_back(renders);
  }
  const char* readers[] = {"poppler", "mupdf", "ghostscript"};
  for (size_t r = 0; r < 3; ++r) {
    SCOPED_TRACE(readers[r]);
    const QuarterColours& flate = byCompression[0][r];
    const QuarterColours& jpeg = byCompression[1][r];
    EXPECT_GT(flate.red.r, 180);
    EXPECT_LT(flate.red.g, 100);
    EXPECT_GT(flate.blue.b, 120);
    EXPECT_LT(flate.blue.r, 100);
    EXPECT_TRUE(testing::Near(jpeg.red, flate.red))
        << testing::Describe(jpeg.red) << " " << testing::Describe(flate.red);
    EXPECT_TRUE(testing::Near(jpeg.blue, flate.blue))
        << testing::Describe(jpeg.blue) << " " << testing::Describe(flate.blue);
  }
}

}  // namespace
}  // namespace pympdf
