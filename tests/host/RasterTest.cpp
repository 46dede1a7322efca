// The platform's rasters: the copy of pixels between raster types in a
// colour context, the row copy that cuts both rows alike, and the line
// conversion that copies equal formats exactly.

#include <gtest/gtest.h>

#include <vector>

#include "host/raster/ImageLines.h"
#include "host/raster/Raster.h"
#include "host/raster/SimpleColorConverter.h"
#include "support/HostRasters.h"

namespace pympdf {
namespace {

using ColorSystem::SimpleColorConverter;
using testing::Rgb;

const ColorSystem::ColorContext kContext;

// Stripes of red, green, blue and white, four pixels across.
Rgb Stripes(int32_t x, int32_t) {
  // The row number is ignored, so all rows of a raster are alike and a test can look at the first
  // one alone.
  const Rgb colours[] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
  return colours[x % 4];
}

// Copies RowBytes() bytes, the stored form of the row and not its pixel count: twelve for four RGB
// pixels, one for four one-bit pixels.
std::vector<uint8_t> Row(const RIMAGE& raster, int32_t row) {
  const uint8_t* data = RIPGetImageDataPtr(raster, row);
  return {data, data + raster.RowBytes()};
}

TEST(Raster, PixelsCopyIntoEveryTypeTheyCanBecome) {
  const auto source = [](int32_t type) { return testing::MakeRaster(type, 4, 2, &Stripes); };
  struct Case {
    const char* what;
    std::shared_ptr<RIMAGE> from;
    int32_t to;
    std::vector<uint8_t> row;  // the destination's first row
  };
  // Only the third pixel uses entry 1, {200, 100, 50}; it must come out as 50, 100, 200.
  const auto paletted = testing::MakePalettedRaster(
      4, 1, {{10, 20, 30}, {200, 100, 50}}, [](int32_t x, int32_t) { return uint8_t(x == 2); });
  // RGB rows hold blue first, so red is 0, 0, 255. In one bit, red and blue fall dark while green
  // and white fall light, which gives 0, 1, 0, 1. The leftmost pixel is the highest bit and the
  // unused low bits are 0, hence 0x50.
  const Case cases[] = {
      {"RGB stays exact", source(RasterType::kRGB), RasterType::kRGB,
       {0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255}},
      {"palette entries in blue, green, red", paletted, RasterType::kRGB,
       {30, 20, 10, 30, 20, 10, 50, 100, 200, 30, 20, 10}},
      {"one bit to gray", source(RasterType::kMonochrome), RasterType::kGray, {0, 255, 0, 255}},
      {"gray to one bit", source(RasterType::kGray), RasterType::kMonochrome, {0x50}},
  };
  for (const Case& c : cases) {
    const auto to = RIPCreateImageEx(c.to, 4, 1, 72, 72);
    ASSERT_TRUE(to) << c.what;
    // The arguments pair a destination with its corner, then a source with its corner, then width
    // and height. One row of the two-row sources is copied.
    ASSERT_TRUE(RIPConvertImageToImage(*to, 0, 0, *c.from, 0, 0, 4, 1, kContext)) << c.what;
    EXPECT_EQ(Row(*to, 0), c.row) << c.what;
  }
  // A paletted or Lab destination takes only its own type; rectangles stay inside.
  const auto rgb = source(RasterType::kRGB);
  const auto lab = RIPCreateImageEx(RasterType::kLab, 4, 1, 72, 72);
  EXPECT_FALSE(RIPConvertImageToImage(*lab, 0, 0, *rgb, 0, 0, 4, 1, kContext));
  // The destination is wider than the source, so the refusals that follow come from the source's
  // bounds: five columns of four, then row 2 of a raster with rows 0 and 1.
  const auto wide = RIPCreateImageEx(RasterType::kRGB, 8, 1, 72, 72);
  EXPECT_FALSE(RIPConvertImageToImage(*wide, 0, 0, *rgb, 0, 0, 5, 1, kContext));
  EXPECT_FALSE(RIPConvertImageToImage(*wide, 0, 0, *rgb, 0, 2, 4, 1, kContext));
}

TEST(Raster, RowCopiesCutBothRowsAlike) {
  // Pixels are 10, 20, 30, 40. None is 0, so a 0 in a result marks a place that nothing was copied
  // to.
  const auto source = testing::MakeRaster(RasterType::kGray, 4, 1, [](int32_t x, int32_t) {
    const uint8_t v = static_cast<uint8_t>(10 * (x + 1));
    return Rgb{v, v, v};
  });
  struct Case {
    int32_t destinationX, width, sourceX;
    std::vector<uint8_t> row;
  };
  // Clipping one side has to shift the other by the same amount. In the last case three pixels
  // start at -1: source pixel 0 falls outside, and pixels 1 and 2, 20 and 30, land at 0 and 1.
  const Case cases[] = {
      {0, 4, 0, {10, 20, 30, 40}},
      {2, 4, 0, {0, 0, 10, 20}},  // the destination ends
      {0, 4, 2, {30, 40, 0, 0}},  // the source ends
      {-1, 3, 0, {20, 30, 0, 0}},  // both lose the pixel left of the destination
  };
  for (const Case& c : cases) {
    // A new line for each case, so no pixels of the case before remain in it.
    const auto line = CreateLineImage(*source, 4);
    ASSERT_TRUE(CopyImageLine(*line, c.destinationX, 0, c.width, *source, c.sourceX, 0, kContext));
    EXPECT_EQ(Row(*line, 0), c.row) << c.destinationX << " " << c.sourceX;
  }
  // A copy that is cut still succeeds, but one with no pixel left, or from a row that does not
  // exist, returns false.
  const auto line = CreateLineImage(*source, 4);
  EXPECT_FALSE(CopyImageLine(*line, 4, 0, 4, *source, 0, 0, kContext)) << "nothing in common";
  EXPECT_FALSE(CopyImageLine(*line, 0, 0, 4, *source, 0, 1, kContext)) << "no such row";
}

TEST(Raster, LineFormatsCopyExactlyAndConvertOtherwise) {
  const SimpleColorConverter converter(kContext);
  // Values such as 7 and 200 would show any rescaling or colour conversion, because they may also
  // be palette indices that must keep their number.
  const std::vector<uint8_t> indices{0, 7, 200, 255};
  std::vector<uint8_t> out(4);
  ASSERT_TRUE(converter.ConvertRasterLines(indices.data(), SimpleColorConverter::kGray, out.data(),
                                           SimpleColorConverter::kGray, 4, 1));
  EXPECT_EQ(out, indices) << "indices pass through";
  // Blue, green, red: pure blue and pure red in gray.
  const std::vector<uint8_t> bgr{255, 0, 0, 0, 0, 255};
  std::vector<uint8_t> gray(2);
  ASSERT_TRUE(converter.ConvertRasterLines(bgr.data(), SimpleColorConverter::kRGB, gray.data(),
                                           SimpleColorConverter::kGray, 2, 1));
  // Only the order of the two grays is checked; their exact values depend on the colour
  // conversion.
  EXPECT_LT(gray[0], gray[1]) << "blue is darker than red";
  // One byte per ink, with 255 as full ink: pure cyan.
  const std::vector<uint8_t> cyan{255, 0, 0, 0};
  std::vector<uint8_t> rgb(3);
  ASSERT_TRUE(converter.ConvertRasterLines(cyan.data(), SimpleColorConverter::kCMYK, rgb.data(),
                                           SimpleColorConverter::kRGB, 1, 1));
  EXPECT_GT(rgb[0], 150) << "cyan is blue first";
  EXPECT_LT(rgb[2], 100) << "and has little red";
  // A format pair the converter does not take is reported by the return value.
  EXPECT_FALSE(converter.ConvertRasterLines(bgr.data(), 4, gray.data(), 9, 2, 1));
}

}  // namespace
}  // namespace pympdf
