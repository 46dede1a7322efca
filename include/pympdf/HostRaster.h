#pragma once
// A raster of the host's raster library: pixels in rows, row 0 at the
// bottom, each row padded to whole bytes, the samples of a pixel stored
// next to each other. The host fills one and hands it to the port inside a
// host image (pympdf/HostImage.h); the engine checks every size and the
// data's length against the type before it reads a byte (a raster that
// does not add up is not drawn).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace pympdf {

// The pixel layouts of a raster.
namespace RasterType {
inline constexpr int32_t kRGB = 1;  // three bytes: blue, green, red
inline constexpr int32_t kCMYK = 3;  // four bytes: cyan, magenta, yellow, black
inline constexpr int32_t kGray = 5;  // one byte, 0 black
inline constexpr int32_t kMonochrome = 6;  // one bit, 0 black; the first pixel in the high bit
inline constexpr int32_t kPaletted = 10;  // indices of 1, 2, 4 or 8 bits into the palette
inline constexpr int32_t kLab = 11;  // three bytes: L (0 to 255 for 0 to 100), a and b (128 is 0)
inline constexpr int32_t kGrayToo = 99;  // read as kGray
}  // namespace RasterType

// The colours of a paletted raster, entry after entry.
struct RasterPalette {
  // The layout of an entry.
  static constexpr int32_t kGray = 2;  // one byte
  static constexpr int32_t kRGB = 4;  // red, green, blue
  static constexpr int32_t kRGBX = 5;  // red, green, blue and an unused byte
  static constexpr int32_t kCMYK = 7;  // cyan, magenta, yellow, black

  int32_t type = kRGB;
  std::vector<uint8_t> entries;

  // 0 for a type not listed above.
  size_t EntryBytes() const {
    switch (type) {
      case kGray:
        return 1;
      case kRGB:
        return 3;
      case kRGBX:
      case kCMYK:
        return 4;
      default:
        return 0;
    }
  }
  size_t Size() const { return EntryBytes() != 0 ? entries.size() / EntryBytes() : 0; }
};

struct RIMAGE {
  int32_t type = 0;  // a RasterType
  int32_t width = 0;  // pixels
  int32_t height = 0;  // rows
  // Bits per pixel are planes × bits per plane: 24 for RGB and Lab, 32 for
  // CMYK, 8 for gray, 1 for monochrome, 1, 2, 4 or 8 for paletted rasters.
  int32_t planes = 1;
  int32_t bitsPerPlane = 8;
  // Pixels per inch across and up.
  int32_t hres = 72;
  int32_t vres = 72;
  // The colours of a paletted raster; none for the other types.
  std::shared_ptr<const RasterPalette> palette;
  // height rows of RowBytes() each, the bottom row first.
  std::vector<uint8_t> data;

  int64_t BitsPerPixel() const { return int64_t{planes} * bitsPerPlane; }
  size_t RowBytes() const {
    return width > 0 && BitsPerPixel() > 0
               ? static_cast<size_t>((int64_t{width} * BitsPerPixel() + 7) / 8)
               : 0;
  }
};

}  // namespace pympdf
