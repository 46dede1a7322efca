#pragma once
// The colour library's conversion of raster lines between the line
// formats of the raster library: 3 CMYK (four bytes a pixel), 5 RGB (three
// bytes, stored blue, green, red) and 9 gray (one byte), and, for the
// raster library's own use, 11 Lab (three bytes). Equal formats are copied
// exactly, so that palette indices and duotone grays read as gray pass
// through unchanged; other pairs go through the context's ICC profiles on
// Little CMS.

#include <cstdint>

#include "pympdf/ColorContext.h"

namespace pympdf::ColorSystem {

class SimpleColorConverter {
 public:
  static constexpr int32_t kCMYK = 3;
  static constexpr int32_t kRGB = 5;
  static constexpr int32_t kGray = 9;
  static constexpr int32_t kLab = 11;

  explicit SimpleColorConverter(const ColorContext& context) : context_(context) {}

  // Bytes a pixel of a format takes; 0 for a format not listed above.
  static int32_t PixelBytes(int32_t format);

  // lines rows of pixels pixels each, one after the other in both buffers;
  // false, nothing written, for an unknown format or a negative count.
  bool ConvertRasterLines(const uint8_t* source, int32_t sourceFormat, uint8_t* destination,
                          int32_t destinationFormat, int32_t pixels, int32_t lines) const;

 private:
  const ColorContext& context_;
};

}  // namespace pympdf::ColorSystem
