// The sample encoding of images: qualities, progress rows, tone changes,
// encoding fall-backs, and the image entry of the port on bad input.

#include <gtest/gtest.h>

#include <vector>

#include "graphics/image/WPDFBaseImage.h"
#include "graphics/image/WPDFImage.h"
#include "host/compression/JpegCompressor.h"
#include "pdf/document/WPDFResources.h"
#include "support/DrawingPort.h"
#include "support/HostRasters.h"
#include "support/TestContext.h"

namespace pympdf {
namespace {

using Encoding = WPDFBaseImage::Encoding;

// The two scales run in opposite directions. For JPEG a higher image quality number means stronger
// compression: 2 gives 101, 128 gives 51 and 255 gives 1, while 0, 1 and 256 give 0. For JPEG 2000
// the number is used as it is, held within 1 to 100.
TEST(ImageSamples, QualitiesOfTheTwoCompressors) {
  struct Case {
    int32_t imageQuality;
    uint32_t jpeg;  // what the image asks for
    int libjpeg;  // what the compressor makes of it
    uint32_t jpeg2000;
  };
  const Case cases[] = {
      {5, 100, 100, 5},
      {128, 51, 51, 100},
      {1, 0, PymCpr::kDefaultJpegQuality, 1},
      {2, 101, 100, 2},
      {255, 1, 1, 100},
      {0, 0, PymCpr::kDefaultJpegQuality, 1},
      {256, 0, PymCpr::kDefaultJpegQuality, 100},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WPDFBaseImage::JpegQuality(c.imageQuality), c.jpeg) << c.imageQuality;
    // The image's answer is passed through the compressor's own rule: 101 is cut to 100, and 0
    // stands for the default quality, not for the worst one.
    EXPECT_EQ(PymCpr::EffectiveJpegQuality(WPDFBaseImage::JpegQuality(c.imageQuality)), c.libjpeg)
        << c.imageQuality;
    EXPECT_EQ(WPDFBaseImage::Jpeg2000Quality(c.imageQuality), c.jpeg2000) << c.imageQuality;
  }
}

// At height 100 every second row from row 1 reports, the last being 99; at height 1000 every
// twentieth, the last being 981. Both make 50 reports.
TEST(ImageSamples, ProgressComesAboutFiftyTimesAnImage) {
  for (const auto& [height, first] :
       {std::pair{100, std::vector<int32_t>{1, 3, 5}}, {1000, {1, 21, 41}}}) {
    std::vector<int32_t> rows;
    int32_t reports = 0;
    // ProgressDue is told how many reports were made so far, so the caller has to count each one
    // before asking about the next row.
    for (int32_t y = 0; y < height; ++y)
      if (WPDFBaseImage::ProgressDue(y, height, reports)) ++reports, rows.push_back(y);
    EXPECT_EQ(std::vector<int32_t>(rows.begin(), rows.begin() + 3), first) << height;
    EXPECT_EQ(reports, 50) << height;
  }
}

TEST(ImageSamples, LensTonesOfImagesInASoftMask) {
  testing::TestContext context;
  WPDFImage image(&context, context.NextObjectNumber());
  // The lens is set on the context, not on the image, and AdjustTones changes the row in place.
  // Each call starts from a fresh row, so the changes do not add up.
  const auto adjusted = [&](WPDFLensState lens) {
    context.lens = lens;
    std::vector<uint8_t> row{0, 128, 255};
    image.AdjustTones(row.data(), row.size());
    return row;
  };
  EXPECT_EQ(adjusted({}), (std::vector<uint8_t>{0, 128, 255})) << "no lens";
  WPDFLensState invert;
  invert.active = invert.invert = true;
  // Each sample v becomes 255 - v, so 128 turns into 127.
  EXPECT_EQ(adjusted(invert), (std::vector<uint8_t>{255, 127, 0}));
  WPDFLensState tone;
  tone.active = tone.tone = true;
  // The pair 0 and 100 is the identity.
  tone.first = 0, tone.second = 100;
  EXPECT_EQ(adjusted(tone), (std::vector<uint8_t>{0, 128, 255}));
  tone.first = 50;
  // With first at 50 the samples are halved, and the fraction is dropped: 255 gives 127.
  EXPECT_EQ(adjusted(tone), (std::vector<uint8_t>{0, 64, 127}));
}

TEST(ImageSamples, EncodingsFallBackWhereTheSamplesCannotTakeThem) {
  using Traits = WPDFBaseImage::SampleTraits;
  Traits rgb;
  rgb.components = 3;
  Traits cmyk;
  cmyk.components = 4;
  Traits fivePlates;
  // The count of plates is held in two fields, which have to agree.
  fivePlates.deviceN = true, fivePlates.deviceNComponents = 5, fivePlates.components = 5;
  Traits fourPlates = fivePlates;
  fourPlates.deviceNComponents = fourPlates.components = 4;
  // LZW is allowed by default, as the paletted cases expect it; the copy below turns it off.
  Traits paletted = rgb;
  paletted.paletted = true;
  Traits palettedInPdfx = paletted;
  palettedInPdfx.lzwAllowed = false;
  struct Case {
    const char* what;
    Encoding encoding;
    Traits traits;
    Encoding expected;
  };
  // JPEG takes up to four components, whether CMYK or plates, and JPEG 2000 is kept here for RGB
  // alone; the rest goes to Flate. Palette indices cannot go through a lossy encoding, since a
  // slightly changed index is a different colour: they fall to LZW, or to Flate where LZW is not
  // allowed. Encodings that lose nothing are kept as asked.
  const Case cases[] = {
      {"RGB JPEG", Encoding::kDCT, rgb, Encoding::kDCT},
      {"RGB JPEG 2000", Encoding::kJPX, rgb, Encoding::kJPX},
      {"CMYK JPEG", Encoding::kDCT, cmyk, Encoding::kDCT},
      {"CMYK JPEG 2000", Encoding::kJPX, cmyk, Encoding::kFlate},
      {"five plates JPEG", Encoding::kDCT, fivePlates, Encoding::kFlate},
      {"four plates JPEG", Encoding::kDCT, fourPlates, Encoding::kDCT},
      {"DeviceN JPEG 2000", Encoding::kJPX, fourPlates, Encoding::kFlate},
      {"DeviceN LZW", Encoding::kLZW, fivePlates, Encoding::kLZW},
      {"indices JPEG", Encoding::kDCT, paletted, Encoding::kLZW},
      {"indices JPEG 2000", Encoding::kJPX, paletted, Encoding::kLZW},
      {"indices JPEG in PDF/X", Encoding::kDCT, palettedInPdfx, Encoding::kFlate},
      {"indices Flate", Encoding::kFlate, paletted, Encoding::kFlate},
      {"raw", Encoding::kRaw, cmyk, Encoding::kRaw},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WPDFBaseImage::FallBack(c.encoding, c.traits), c.expected) << c.what;
}

TEST(ImageSamples, BadImagesAnswerFailureAndListNothing) {
  // The byte count is given apart from the size, so a raster can claim more than it holds. For 2 ×
  // 2 pixels of 24 bits, 16 bytes are enough even with rows padded from 6 to 8 bytes.
  const auto raster = [](int32_t width, int32_t height, size_t bytes) {
    auto r = std::make_shared<RIMAGE>();
    r->type = RasterType::kRGB;
    r->width = width;
    r->height = height;
    r->bitsPerPlane = 24;
    r->data.assign(bytes, 0);
    return r;
  };
  auto paletteless = raster(2, 2, 16);
  paletteless->type = RasterType::kPaletted;
  paletteless->bitsPerPlane = 8;
  // An RGB raster that claims 8 bits a pixel, where its type needs 24.
  auto wrongDepth = raster(2, 2, 16);
  wrongDepth->bitsPerPlane = 8;
  struct Case {
    const char* what;
    std::shared_ptr<RIMAGE> raster;
    int32_t kind;
    int32_t answer;
  };
  // Apart from the fault under test the failing cases follow the sound one at the end, so a
  // failure points to that fault. The 11 bytes are too few even for two unpadded rows of 6, and
  // 2^20 × 2^20 pixels overflow 32-bit arithmetic.
  const Case cases[] = {
      {"no raster", nullptr, 5, PortResult::kFailed},
      {"kind above 6", raster(2, 2, 16), 7, PortResult::kFailed},
      {"negative kind", raster(2, 2, 16), -1, PortResult::kFailed},
      {"no pixels across", raster(0, 2, 16), 5, PortResult::kFailed},
      {"no rows", raster(2, 0, 16), 5, PortResult::kFailed},
      {"data shorter than its rows", raster(2, 2, 11), 5, PortResult::kFailed},
      {"rows beyond every bound", raster(1 << 20, 1 << 20, 16), 5, PortResult::kFailed},
      {"indices without a palette", paletteless, 5, PortResult::kFailed},
      {"depth not of its type", wrongDepth, 5, PortResult::kFailed},
      {"one-bit kind without an outline to paint", raster(2, 2, 16), 0, PortResult::kFailed},
      {"sound", raster(2, 2, 16), 5, PortResult::kDone},
  };
  for (const Case& c : cases) {
    // A new port for each case starts with an empty resource list, so the count below belongs to
    // this image alone.
    testing::DrawingPort port;
    UDIIMG image;
    image.raster = c.raster;
    const tagRECT placement{0, 100, 100, 0};
    EXPECT_EQ(port.Driver().DrawImage(nullptr, image, c.kind, &placement), c.answer) << c.what;
    // A refused image must not stay behind in the resources, where the page would list an object
    // that is never painted.
    const size_t listed =
        port.content->Resources()->Resources(WPDFResources::Category::Images).size();
    EXPECT_EQ(listed, c.answer == PortResult::kDone ? 1u : 0u) << c.what;
  }
}

TEST(ImageSamples, PlacementMatrixCoversThePlacementRectangle) {
  testing::DrawingPort port;
  UDIIMG image;
  // The pixels do not matter here, so each one gets the default colour.
  image.raster =
      testing::MakeRaster(RasterType::kGray, 2, 2, [](int32_t, int32_t) { return testing::Rgb{}; });
  // An inch is 254000 units and both edges count as inside, so each side is 254001 × 72 / 254000 =
  // 72.00028 points.
  const tagRECT placement{0, 254000, 254000, 0};
  // Failure has to end the test here, since an image that was not drawn leaves no first entry to
  // read.
  ASSERT_EQ(port.Driver().DrawImage(nullptr, image, 5, &placement), PortResult::kDone);
  const WPDFResource* listed =
      port.content->Resources()->Resources(WPDFResources::Category::Images)[0];
  // The name is narrowed one character at a time, which is enough for a plain ASCII resource name.
  const std::string name(listed->Name().begin(), listed->Name().end());
  // The matrix is written between q and Q so that it does not carry over to later content. Scales
  // have five decimals and offsets four.
  EXPECT_NE(port.Text().find("q\r\n72.00028 0.00000 0.00000 72.00028 0.0000 0.0000 cm\r\n" + name +
                             " Do\r\nQ\r\n"),
            std::string::npos)
      << port.Text();
}

}  // namespace
}  // namespace pympdf
