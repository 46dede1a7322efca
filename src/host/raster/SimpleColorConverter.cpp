/*
 * Converts packed lines of pixels from one line format to another. ConvertRasterLines translates
 * both format numbers into layouts, copies when the formats are equal and otherwise passes the
 * whole block to WClrConvert with the stored context. The converter keeps only a reference to that
 * context, so the context must outlive it.
 */
#include "host/raster/SimpleColorConverter.h"

#include <cstring>
#include <optional>

#include "host/color/WClrConvert.h"

namespace pympdf::ColorSystem {

namespace {

std::optional<WClrConvert::PixelLayout> LayoutOf(int32_t format) {
  switch (format) {
    case SimpleColorConverter::kCMYK:
      return WClrConvert::PixelLayout::kCMYK;
    case SimpleColorConverter::kRGB:
      // The RGB format stores blue first, hence the reversed layout.
      return WClrConvert::PixelLayout::kBGR;
    case SimpleColorConverter::kGray:
      return WClrConvert::PixelLayout::kGray;
    case SimpleColorConverter::kLab:
      return WClrConvert::PixelLayout::kLab;
    default:
      return std::nullopt;
  }
}

}  // namespace

int32_t SimpleColorConverter::PixelBytes(int32_t format) {
  switch (format) {
    case kCMYK:
      return 4;
    case kRGB:
    case kLab:
      return 3;
    case kGray:
      return 1;
    default:
      return 0;
  }
}

bool SimpleColorConverter::ConvertRasterLines(const uint8_t* source, int32_t sourceFormat,
                                              uint8_t* destination, int32_t destinationFormat,
                                              int32_t pixels, int32_t lines) const {
  const std::optional<WClrConvert::PixelLayout> from = LayoutOf(sourceFormat);
  const std::optional<WClrConvert::PixelLayout> to = LayoutOf(destinationFormat);
  if (!from || !to || pixels < 0 || lines < 0) return false;
  // Lines follow each other without padding, so the block is treated as one long run of pixels.
  const size_t count = static_cast<size_t>(pixels) * static_cast<size_t>(lines);
  // An empty block succeeds before the pointers are looked at, so null buffers are accepted for
  // it.
  if (count == 0) return true;
  if (source == nullptr || destination == nullptr) return false;
  if (sourceFormat == destinationFormat) {
    // memmove lets the two buffers overlap.
    std::memmove(destination, source, count * static_cast<size_t>(PixelBytes(sourceFormat)));
    return true;
  }
  WClrConvert::ConvertPixels(*from, source, *to, destination, count, context_);
  return true;
}

}  // namespace pympdf::ColorSystem
