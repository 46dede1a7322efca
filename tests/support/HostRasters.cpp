/*
 * Builds images in memory from functions that give a colour, index or alpha for each pixel.
 * Callers count y from the top, while rasters store the bottom row first, so Blank allocates the
 * zeroed rows and Row does the flip for the raster makers. MakeBitmap writes its header and rows
 * into a byte vector by itself.
 */
#include "support/HostRasters.h"

#include <algorithm>

namespace pympdf::testing {

namespace {

uint8_t Luminance(const Rgb& c) {
  // The weights add up to 1000 and the 500 rounds to nearest: white gives 255, pure red (76245 +
  // 500) / 1000 = 76.
  return static_cast<uint8_t>((c.r * 299 + c.g * 587 + c.b * 114 + 500) / 1000);
}

std::shared_ptr<RIMAGE> Blank(int32_t type, int32_t width, int32_t height, int32_t bits) {
  auto raster = std::make_shared<RIMAGE>();
  raster->type = type;
  raster->width = width;
  raster->height = height;
  raster->bitsPerPlane = bits;
  // Zeroed bytes matter to the one-bit rasters, whose writers only set bits and never clear them.
  raster->data.assign(raster->RowBytes() * static_cast<size_t>(height), 0);
  return raster;
}

// The row of a picture's line y (0 the top): rasters keep the bottom first.
uint8_t* Row(RIMAGE& raster, int32_t y) {
  return raster.data.data() + raster.RowBytes() * static_cast<size_t>(raster.height - 1 - y);
}

}  // namespace

std::shared_ptr<RIMAGE> MakeRaster(int32_t type, int32_t width, int32_t height,
                                   const PixelColour& colour) {
  const bool gray = type == RasterType::kGray || type == RasterType::kGrayToo;
  const int32_t bits = type == RasterType::kCMYK         ? 32
                       : gray                            ? 8
                       : type == RasterType::kMonochrome ? 1
                                                         : 24;
  auto raster = Blank(type, width, height, bits);
  for (int32_t y = 0; y < height; ++y) {
    uint8_t* row = Row(*raster, y);
    for (int32_t x = 0; x < width; ++x) {
      const Rgb c = colour(x, y);
      switch (type) {
        case RasterType::kRGB:
          // Pixels are stored blue first, then green and red.
          row[3 * x] = c.b, row[3 * x + 1] = c.g, row[3 * x + 2] = c.r;
          break;
        case RasterType::kCMYK: {
          // Black takes the share common to the three complements, so no ink goes below zero. The
          // colour (200, 100, 50) gives k = 55, then 0, 100 and 150 for the other three.
          const uint8_t k = static_cast<uint8_t>(255 - std::max({c.r, c.g, c.b}));
          row[4 * x] = static_cast<uint8_t>(255 - c.r - k);
          row[4 * x + 1] = static_cast<uint8_t>(255 - c.g - k);
          row[4 * x + 2] = static_cast<uint8_t>(255 - c.b - k);
          row[4 * x + 3] = k;
          break;
        }
        case RasterType::kGray:
        case RasterType::kGrayToo:
          row[x] = Luminance(c);
          break;
        case RasterType::kMonochrome:
          // The leftmost pixel is the highest bit of its byte: x = 10 sets 0x20 in byte 1.
          if (Luminance(c) >= 128) row[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
          break;
        default:  // Lab
          // The stored 128 stands for zero on the a and b axes, which keeps the pixel neutral.
          row[3 * x] = Luminance(c), row[3 * x + 1] = 128, row[3 * x + 2] = 128;
      }
    }
  }
  return raster;
}

std::shared_ptr<RIMAGE> MakePalettedRaster(int32_t width, int32_t height,
                                           const std::vector<Rgb>& colours,
                                           const std::function<uint8_t(int32_t, int32_t)>& index) {
  auto raster = Blank(RasterType::kPaletted, width, height, 8);
  auto palette = std::make_shared<RasterPalette>();
  palette->type = RasterPalette::kRGB;
  // Palette entries go in red, green, blue order, unlike the pixels of an RGB raster.
  for (const Rgb& c : colours) palette->entries.insert(palette->entries.end(), {c.r, c.g, c.b});
  raster->palette = palette;
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x) Row(*raster, y)[x] = index(x, y);
  return raster;
}

std::shared_ptr<RIMAGE> MakeAlpha(int32_t bits, int32_t width, int32_t height,
                                  const PixelAlpha& alpha) {
  // Any bits value other than 1 takes the path that stores one byte per pixel, so 8 is the value
  // to pass with it.
  auto raster =
      Blank(bits == 1 ? RasterType::kMonochrome : RasterType::kGray, width, height, bits);
  for (int32_t y = 0; y < height; ++y) {
    uint8_t* row = Row(*raster, y);
    for (int32_t x = 0; x < width; ++x) {
      const uint8_t a = alpha(x, y);
      if (bits != 1)
        row[x] = a;
      else if (a >= 128)
        row[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
    }
  }
  return raster;
}

std::vector<uint8_t> MakeBitmap(int32_t width, int32_t height, bool topDown,
                                const PixelColour& colour) {
  // Rounds the row up to a multiple of four bytes: 65 pixels need 195 bytes and take 196.
  const size_t stride = (static_cast<size_t>(width) * 3 + 3) & ~size_t{3};
  std::vector<uint8_t> bitmap(40 + stride * static_cast<size_t>(height), 0);
  // Writes header fields lowest byte first, whatever the byte order of the machine.
  const auto put = [&bitmap](size_t at, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) bitmap[at + i] = static_cast<uint8_t>(value >> (8 * i));
  };
  put(0, 40, 4);
  put(4, static_cast<uint32_t>(width), 4);
  // A negative height wraps to its two's complement form: -47 is stored as 0xFFFFFFD1.
  put(8, static_cast<uint32_t>(topDown ? -height : height), 4);
  put(12, 1, 2);
  put(14, 24, 2);
  put(24, 2835, 4);  // 72 pixels per inch
  put(28, 2835, 4);
  for (int32_t y = 0; y < height; ++y) {
    const size_t row = 40 + stride * static_cast<size_t>(topDown ? y : height - 1 - y);
    for (int32_t x = 0; x < width; ++x) {
      const Rgb c = colour(x, y);
      bitmap[row + 3 * x] = c.b, bitmap[row + 3 * x + 1] = c.g, bitmap[row + 3 * x + 2] = c.r;
    }
  }
  return bitmap;
}

Rgb AsymmetricPixel(int32_t x, int32_t y) {
  // Both sizes are odd, so the halves differ: 32 columns on the left and 33 on the right, 23 lines
  // above and 24 below. In the blend, x = 32 gives red 128 and blue 127, and green rises with y
  // from 96 to 142.
  const bool left = x < kAsymmetricWidth / 2, top = y < kAsymmetricHeight / 2;
  if (left && top) return {255, 0, 0};
  if (!left && !top) return {0, 0, 255};
  return {static_cast<uint8_t>(255 - x * 255 / (kAsymmetricWidth - 1)),
          static_cast<uint8_t>(96 + y), static_cast<uint8_t>(x * 255 / (kAsymmetricWidth - 1))};
}

}  // namespace pympdf::testing
