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
#include "support/PdfImages.h"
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
using testing::ListImages;
using testing::RenderedPage;
using testing::Rgb;

// The 65 × 47 picture placed 2.6 by 1.88 inches about the page centre.
const tagRECT kPlacement{-In(1.3), In(0.94), In(1.3), -In(0.94)};

// Registers one draw that runs during Export, not here. The image is captured by value, and the
// lambda is mutable so that its copy is not const when passed on. answers is captured by
// reference, so the caller's vector must outlive Export and is read only after it.
void DrawImage(ExportFixture& fixture, UDIIMG image, int32_t kind, std::vector<int32_t>& answers) {
  fixture.DrawPagesWith([image, kind, &answers](const PortDriver& port) mutable {
    answers.push_back(port.DrawImage(nullptr, image, kind, &kPlacement));
  });
}

// The alpha member is left as constructed; tests that need a mask set it on the returned image
// before drawing.
UDIIMG Asymmetric(int32_t type) {
  UDIIMG image;
  image.raster =
      testing::MakeRaster(type, kAsymmetricWidth, kAsymmetricHeight, &testing::AsymmetricPixel);
  return image;
}

// Export must have succeeded first, since this reads the fixture's output file.
RenderedPage ExtractedImage(const ExportFixture& fixture) {
  return testing::ExtractedImage(fixture.output(), fixture.dir.path());
}

// Peak signal-to-noise ratio in decibels over the 3 × 65 × 47 = 9165 colour samples. The page must
// be at least 65 × 47 pixels, so callers assert its size first.
double Psnr(const RenderedPage& page) {
  double squares = 0;
  for (int y = 0; y < kAsymmetricHeight; ++y)
    for (int x = 0; x < kAsymmetricWidth; ++x) {
      // The expected colour comes from the function that filled the raster, so a flipped or
      // shifted image scores low even if its colours are right.
      const Rgb a = page.At(x, y), b = testing::AsymmetricPixel(x, y);
      for (const auto& [p, q] : {std::pair{a.r, b.r}, {a.g, b.g}, {a.b, b.b}})
        squares += (p - q) * (p - q);
    }
  const double mse = squares / (3.0 * kAsymmetricWidth * kAsymmetricHeight);
  // A mean error of zero would divide by zero, so 99 stands for identical. It cannot be mistaken
  // for a near miss: a single sample off by one gives 10 · log10(65025 × 9165), about 87.8.
  return mse == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / mse);
}

// The page rendered by each reader at the red and the blue quarter.
struct QuarterColours {
  Rgb red, blue;
};

// Holds only for a letter page rendered at 18 dpi, because the offsets are fixed in pixels. There
// the centre is (76, 99), so red is read at (64, 91) and blue at (88, 107).
QuarterColours RenderQuarters(const RenderedPage& page) {
  // 18 dpi: the letter page is 153 × 198 pixels; the picture's quarters
  // lie 12 pixels left and right of the centre, 8 above and below.
  const int cx = page.Width() / 2, cy = page.Height() / 2;
  return {page.At(cx - 12, cy - 8), page.At(cx + 12, cy + 8)};
}

// Checks each file in three ways: its bytes for the filter, the extracted image for size and
// samples, and the renderers for placement. Extraction ignores how the page places the image, so
// only the renders would show a wrong transformation matrix.
TEST(ImageExport, EveryCompressionKeepsThePictureTheRightWayUp) {
  struct Case {
    int32_t compressBitmaps;
    int32_t pdfVersion;  // JPEG 2000 needs PDF 1.5
    const char* filter;
    const char* enc;
    bool exact;
    int32_t portability = 1;  // 0: ASCII85 around the samples
  };
  // The last case repeats the JPEG one with portability 0. Its filter text holds both names in
  // order, since a PDF reader applies filters from left to right.
  const Case cases[] = {{1, 1, "/LZWDecode", "image", true},
                        {3, 1, "/FlateDecode", "image", true},
                        {2, 1, "/DCTDecode", "jpeg", false},
                        {4, 2, "/JPXDecode", "jpx", false},
                        {2, 1, "/ASCII85Decode /DCTDecode", "jpeg", false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filter);
    // A new fixture for each case keeps settings and output files from carrying over.
    ExportFixture fixture;
    fixture.AddDocument({testing::kLetter});
    fixture.KeepColoursAsDrawn();
    fixture.settings().SetObjectColors(0);
    fixture.settings().SetCompressBitmaps(c.compressBitmaps);
    fixture.settings().SetPDFVersion(c.pdfVersion);
    fixture.settings().SetPortability(c.portability);
    std::vector<int32_t> answers;
    DrawImage(fixture, Asymmetric(RasterType::kRGB), 5, answers);
    ASSERT_TRUE(fixture.Export());
    // Comparing with a one-element vector also proves that the callback ran exactly once.
    EXPECT_EQ(answers, std::vector<int32_t>{PortResult::kDone});
    ASSERT_TRUE(testing::QpdfCheckClean(fixture.output()));
    // pdfimages reports LZW and Flate data alike as "image", so the filter name in the file is
    // what tells those two cases apart.
    EXPECT_NE(fixture.OutputBytes().find(c.filter), std::string::npos);
    const auto listed = ListImages(fixture.output());
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].enc, c.enc);
    EXPECT_EQ(listed[0].color, "rgb");
    EXPECT_EQ(listed[0].width, kAsymmetricWidth);
    EXPECT_EQ(listed[0].height, kAsymmetricHeight);
    const RenderedPage extracted = ExtractedImage(fixture);
    // A fatal check, because Psnr and the corner probes below index pixels up to this size.
    ASSERT_EQ(extracted.Width(), kAsymmetricWidth);
    ASSERT_EQ(extracted.Height(), kAsymmetricHeight);
    if (c.exact) {
      EXPECT_EQ(Psnr(extracted), 99) << "samples as drawn";
    } else {
      // 30 dB is a mean squared error of about 65, or roughly 8 levels a sample: room for lossy
      // coding, but not for misplaced or swapped channels.
      EXPECT_GT(Psnr(extracted), 30);
    }
    // Both probes lie two pixels in from opposite corners: 64 - 2 = 62 and 46 - 2 = 44.
    EXPECT_TRUE(testing::Near(extracted.At(2, 2), {255, 0, 0})) << "red stays top left";
    EXPECT_TRUE(testing::Near(extracted.At(62, 44), {0, 0, 255})) << "blue bottom right";
    for (const RenderedPage& page :
         {RenderedPage::Poppler(fixture.output(), 18, fixture.dir.path()),
          RenderedPage::MuPDF(fixture.output(), 18, fixture.dir.path()),
          RenderedPage::Ghostscript(fixture.output(), 18, fixture.dir.path())}) {
      EXPECT_EQ(page.Complaints(), "");
      const auto [red, blue] = RenderQuarters(page);
      EXPECT_TRUE(testing::Near(red, {255, 0, 0})) << testing::Describe(red);
      EXPECT_TRUE(testing::Near(blue, {0, 0, 255})) << testing::Describe(blue);
    }
  }
}

// Readers turn CMYK into RGB in their own ways, so no exact colour is expected. The Flate export
// is the reference, and the JPEG one must match it within the same reader.
TEST(ImageExport, CmykJpegRendersLikeTheSameImageInFlate) {
  std::vector<std::vector<QuarterColours>> byCompression;
  // The order matters: Flate lands at index 0 of byCompression and JPEG at index 1, as the
  // comparison below assumes.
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
    for (const RenderedPage& page :
         {RenderedPage::Poppler(fixture.output(), 18, fixture.dir.path()),
          RenderedPage::MuPDF(fixture.output(), 18, fixture.dir.path()),
          RenderedPage::Ghostscript(fixture.output(), 18, fixture.dir.path())}) {
      EXPECT_EQ(page.Complaints(), "");
      // Added in the order of the readers array below, which pairs names with results by index
      // alone.
      renders.push_back(RenderQuarters(page));
    }
    byCompression.push_back(renders);
  }
  const char* readers[] = {"poppler", "mupdf", "ghostscript"};
  for (size_t r = 0; r < 3; ++r) {
    SCOPED_TRACE(readers[r]);
    const QuarterColours& flate = byCompression[0][r];
    const QuarterColours& jpeg = byCompression[1][r];
    // These loose bounds stop the comparison from passing when both exports are wrong in the same
    // way, for example with inverted inks.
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

// Opaque on the left half, transparent on the right.
uint8_t LeftHalfOpaque(int32_t x, int32_t) { return x < kAsymmetricWidth / 2 ? 255 : 0; }

// Versions 1 and 2 give either alpha depth a soft mask. Versions 0 and 5 give none: one-bit alpha
// becomes a plain mask and 8-bit alpha is dropped, while the draw still answers kDone.
TEST(ImageExport, AlphaBecomesASoftMaskOnlyWhereTransparencyExists) {
  struct Case {
    const char* what;
    int32_t pdfVersion;
    int32_t alphaBits;
    const char* maskType;  // as pdfimages lists it; none for no mask
    const char* key;
    // The defaults serve the rows that vary only version and depth; the last three rows override
    // them to cover masks beside JPEG 2000 and JPEG pictures.
    int32_t compressBitmaps = 3;
    const char* maskEnc = "image";
  };
  const Case cases[] = {
      {"8-bit alpha at PDF 1.4", 1, 8, "smask", "/SMask"},
      {"one-bit alpha at PDF 1.4", 1, 1, "smask", "/SMask"},
      {"8-bit alpha at PDF 1.3", 0, 8, nullptr, nullptr},
      {"one-bit alpha at PDF 1.3", 0, 1, "mask", "/Mask"},
      {"8-bit alpha in PDF/A-1b", 5, 8, nullptr, nullptr},
      {"one-bit alpha in PDF/A-1b", 5, 1, "mask", "/Mask"},
      {"8-bit alpha under JPEG 2000", 2, 8, "smask", "/SMask", 4, "jpx"},
      {"one-bit alpha under JPEG 2000", 2, 1, "smask", "/SMask", 4, "jpx"},
      {"8-bit alpha under JPEG", 1, 8, "smask", "/SMask", 2, "image"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExportFixture fixture;
    fixture.AddDocument({testing::kLetter});
    fixture.settings().SetPDFVersion(c.pdfVersion);
    fixture.settings().SetObjectColors(0);
    fixture.settings().SetCompressBitmaps(c.compressBitmaps);
    UDIIMG image = Asymmetric(RasterType::kRGB);
    // The mask has the picture's own size. Columns 0 to 31 are opaque and 32 to 64 transparent, so
    // the edge falls almost at the page centre, between the two probes.
    image.alpha =
        testing::MakeAlpha(c.alphaBits, kAsymmetricWidth, kAsymmetricHeight, &LeftHalfOpaque);
    std::vector<int32_t> answers;
    DrawImage(fixture, image, 5, answers);
    ASSERT_TRUE(fixture.Export());
    EXPECT_EQ(answers, std::vector<int32_t>{PortResult::kDone});
    ASSERT_TRUE(testing::QpdfCheckClean(fixture.output()));
    const auto listed = ListImages(fixture.output());
    // The picture itself, plus one entry for its mask if it has one. Being fatal, this check
    // guards the use of listed[1] below.
    ASSERT_EQ(listed.size(), c.maskType != nullptr ? 2u : 1u);
    const std::string bytes = fixture.OutputBytes();
    // Tests both directions: the key must be present in soft mask cases and absent in all others.
    // The null test comes first because std::string cannot be built from a null pointer.
    EXPECT_EQ(bytes.find("/SMask") != std::string::npos, c.key && std::string(c.key) == "/SMask");
    if (c.maskType == nullptr) continue;
    EXPECT_EQ(listed[1].type, c.maskType);
    EXPECT_EQ(listed[1].width, kAsymmetricWidth);
    EXPECT_EQ(listed[1].height, kAsymmetricHeight);
    // A soft mask is listed at 8 bits even when the alpha had one bit; a plain mask stays at one.
    EXPECT_EQ(listed[1].bpc, std::string(c.maskType) == "smask" ? 8 : 1);
    EXPECT_EQ(listed[1].enc, c.maskEnc);
    // The transparent half shows the white page; the opaque half the picture.
    const RenderedPage page = RenderedPage::Poppler(fixture.output(), 18, fixture.dir.path());
    const auto [red, blue] = RenderQuarters(page);
    EXPECT_TRUE(testing::Near(red, {255, 0, 0})) << testing::Describe(red);
    EXPECT_TRUE(testing::Near(blue, testing::kWhite)) << testing::Describe(blue);
  }
}

// Covers images whose samples must not follow the requested colour model or compression: gray
// stays at one component under CMYK output, and palette indices are never written as JPEG, whose
// losses would turn them into other indices.
TEST(ImageExport, SamplesKeepTheirModelWhereTheyMust) {
  struct Case {
    const char* what;
    int32_t objectColors;
    int32_t compressBitmaps;
    int32_t pdfVersion;
    UDIIMG image;
    int components;
    const char* filter;
  };
  // Index 0, red, fills columns 0 to 31 and index 1, blue, the rest.
  UDIIMG paletted;
  paletted.raster = testing::MakePalettedRaster(
      kAsymmetricWidth, kAsymmetricHeight, {{255, 0, 0}, {0, 0, 255}},
      [](int32_t x, int32_t) { return static_cast<uint8_t>(x < kAsymmetricWidth / 2 ? 0 : 1); });
  // A mask that is not gray cannot be made: the image stands without one.
  UDIIMG colourAlpha = Asymmetric(RasterType::kRGB);
  colourAlpha.alpha = Asymmetric(RasterType::kRGB).raster;
  const Case cases[] = {
      {"gray in CMYK", 1, 3, 1, Asymmetric(RasterType::kGray), 1, "/FlateDecode"},
      {"CMYK under JPEG 2000", 1, 4, 2, Asymmetric(RasterType::kRGB), 4, "/FlateDecode"},
      // Indices, one a pixel, under the image's Indexed space.
      {"indices under JPEG", 0, 2, 1, paletted, 1, "/LZWDecode"},
      {"indices under JPEG in PDF/X-3", 0, 2, 4, paletted, 1, "/FlateDecode"},
      {"a colour alpha", 0, 3, 1, colourAlpha, 3, "/FlateDecode"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExportFixture fixture;
    fixture.AddDocument({testing::kLetter});
    fixture.settings().SetPDFVersion(c.pdfVersion);
    fixture.settings().SetObjectColors(c.objectColors);
    fixture.settings().SetCompressBitmaps(c.compressBitmaps);
    std::vector<int32_t> answers;
    DrawImage(fixture, c.image, 5, answers);
    ASSERT_TRUE(fixture.Export());
    EXPECT_EQ(answers, std::vector<int32_t>{PortResult::kDone});
    ASSERT_TRUE(testing::QpdfCheckClean(fixture.output()));
    const auto listed = ListImages(fixture.output());
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].components, c.components);
    EXPECT_NE(fixture.OutputBytes().find(c.filter), std::string::npos);
    // The bare word matches both /Mask and /SMask, so neither kind may appear.
    EXPECT_EQ(fixture.OutputBytes().find("Mask"), std::string::npos);
  }
}

// Draws 7 types with 3 alpha settings, 21 images on one page at the same place, then checks the
// list entry by entry.
TEST(ImageExport, EveryRasterTypeWithEveryAlpha) {
  struct Type {
    int32_t type;
    const char* color;  // the samples written, colours kept as drawn
  };
  // The order here is also the order of drawing, which the checks after Export rely on.
  const Type types[] = {{RasterType::kRGB, "rgb"},        {RasterType::kCMYK, "cmyk"},
                        {RasterType::kGray, "gray"},      {RasterType::kGrayToo, "gray"},
                        {RasterType::kMonochrome, "gray"}, {RasterType::kPaletted, "index"},
                        {RasterType::kLab, "rgb"}};
  ExportFixture fixture;
  fixture.AddDocument({testing::kLetter});
  fixture.KeepColoursAsDrawn();
  fixture.settings().SetPDFVersion(1);
  fixture.settings().SetCompressBitmaps(3);
  std::vector<int32_t> answers;
  // Captures by reference, so types and answers must stay alive until Export returns.
  fixture.DrawPagesWith([&](const PortDriver& port) {
    for (const Type& t : types) {
      for (const int32_t alphaBits : {0, 1, 8}) {
        UDIIMG image;
        image.raster = t.type == RasterType::kPaletted
                           ? testing::MakePalettedRaster(
                                 kAsymmetricWidth, kAsymmetricHeight, {{255, 0, 0}, {0, 0, 255}},
                                 [](int32_t x, int32_t) { return static_cast<uint8_t>(x % 2); })
                           : testing::MakeRaster(t.type, kAsymmetricWidth, kAsymmetricHeight,
                                                 &testing::AsymmetricPixel);
        if (alphaBits != 0)
          image.alpha =
              testing::MakeAlpha(alphaBits, kAsymmetricWidth, kAsymmetricHeight, &LeftHalfOpaque);
        answers.push_back(port.DrawImage(nullptr, image, 5, &kPlacement));
      }
    }
  });
  ASSERT_TRUE(fixture.Export());
  EXPECT_EQ(answers, std::vector<int32_t>(std::size(types) * 3, PortResult::kDone));
  ASSERT_TRUE(testing::QpdfCheckClean(fixture.output()));
  const auto listed = ListImages(fixture.output());
  ASSERT_EQ(listed.size(), std::size(types) * 5) << "each type: three images, two soft masks";
  // A cursor over the list, which follows drawing order with each mask right after its image. A
  // type takes five entries: image, image, smask, image, smask. CMYK, the second type, therefore
  // starts at index 5.
  size_t at = 0;
  for (const Type& t : types) {
    for (const int32_t alphaBits : {0, 1, 8}) {
      SCOPED_TRACE(std::to_string(t.type) + " with alpha " + std::to_string(alphaBits));
      EXPECT_EQ(listed[at].type, "image");
      EXPECT_EQ(listed[at].color, t.color);
      // Monochrome rasters are included, so their samples are widened to 8 bits.
      EXPECT_EQ(listed[at].bpc, 8);
      ++at;
      if (alphaBits == 0) continue;
      EXPECT_EQ(listed[at].type, "smask");
      EXPECT_EQ(listed[at].color, "gray");
      ++at;
    }
  }
}

// Runs each compression once in full to learn where the image's progress calls fall, then repeats
// it with a cancel at the first, 25th and 50th of them.
TEST(ImageExport, CancelWhileATallImageEncodesLeavesNoFile) {
  UDIIMG tall;
  tall.raster = testing::MakeRaster(RasterType::kRGB, 16, 4000, &testing::AsymmetricPixel);
  // Raw rows and the rows the JPEG compressor pulls.
  for (const int32_t compressBitmaps : {3, 2}) {
    SCOPED_TRACE(compressBitmaps);
    // A first run counts the progress calls before and during the image.
    size_t before = 0, after = 0;
    {
      ExportFixture fixture;
      fixture.AddDocument({testing::kLetter});
      fixture.settings().SetCompressBitmaps(compressBitmaps);
      testing::RecordingProgress progress;
      fixture.DrawPagesWith([&](const PortDriver& port) {
        // Progress calls made before the image, such as those for starting the document, are
        // counted here so the cancel can be aimed past them.
        before = progress.percents.size();
        EXPECT_EQ(port.DrawImage(nullptr, tall, 5, &kPlacement), PortResult::kDone);
        after = progress.percents.size();
      });
      ASSERT_TRUE(fixture.Export(&progress));
      // Ensures that the largest k used below, 50, still falls inside the image. If the callback
      // never ran, both counts stay 0 and this fails.
      ASSERT_GE(after - before, 50u);
    }
    for (const size_t k : {size_t{1}, size_t{25}, size_t{50}}) {
      ExportFixture fixture;
      fixture.AddDocument({testing::kLetter});
      fixture.settings().SetCompressBitmaps(compressBitmaps);
      // The cancel is placed by call number: with before at 7 and k at 25 it would be call 32.
      // This works only while the settings match those of the counting run.
      testing::RecordingProgress progress(static_cast<int>(before + k));
      std::vector<int32_t> answers;
      fixture.DrawPagesWith([&](const PortDriver& port) {
        answers.push_back(port.DrawImage(nullptr, tall, 5, &kPlacement));
      });
      EXPECT_TRUE(fixture.Export(&progress)) << "a cancel is no failure";
      // The draw must report the cancel itself, even though Export returns true, and must be
      // called just once.
      EXPECT_EQ(answers, std::vector<int32_t>{PortResult::kFailed}) << k;
      EXPECT_FALSE(std::filesystem::exists(fixture.output())) << k;
    }
  }
}

}  // namespace
}  // namespace pympdf
