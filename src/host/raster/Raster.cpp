/*
 * Checks host rasters, makes new ones and copies blocks of pixels between them.
 * RIPConvertImageToImage first proves both rasters and both rectangles with RIPIsSound and
 * InRaster; the row loop and the bit helpers rely on that and index without further checks.
 * Rasters of one kind are copied directly. Otherwise ReadLine unpacks each row into a line format,
 * SimpleColorConverter converts it, and the result is packed into the destination row.
 */
#include "host/raster/Raster.h"

#include <cstring>
#include <vector>

#include "host/raster/SimpleColorConverter.h"

namespace pympdf {

namespace {

using ColorSystem::SimpleColorConverter;

// Each of these depths divides 8, so a palette index never straddles two bytes; GetBits and
// SetBits depend on that.
bool IsPalettedDepth(int64_t bits) { return bits == 1 || bits == 2 || bits == 4 || bits == 8; }

// The limits on sides and depth are tested before the row size is used, which keeps the product
// below from overflowing. The data may be longer than the rows need, but not shorter.
bool SoundSizes(const RIMAGE& raster) {
  if (raster.width <= 0 || raster.height <= 0 || raster.width > kMaxRasterSide ||
      raster.height > kMaxRasterSide || raster.planes <= 0 || raster.bitsPerPlane <= 0 ||
      raster.planes > 32 || raster.bitsPerPlane > 32)
    return false;
  const uint64_t bytes = uint64_t{raster.RowBytes()} * static_cast<uint64_t>(raster.height);
  return bytes <= kMaxRasterBytes && raster.data.size() >= bytes;
}

// The line format a raster type's pixels are read in; 0 when none.
int32_t LineFormatOf(const RIMAGE& raster) {
  switch (raster.type) {
    case RasterType::kRGB:
      return SimpleColorConverter::kRGB;
    case RasterType::kCMYK:
      return SimpleColorConverter::kCMYK;
    case RasterType::kGray:
    case RasterType::kGrayToo:
    // Monochrome counts as gray because ReadLine widens its bits to whole gray bytes.
    case RasterType::kMonochrome:
      return SimpleColorConverter::kGray;
    case RasterType::kLab:
      return SimpleColorConverter::kLab;
    case RasterType::kPaletted:
      // Indices are replaced by their entries before conversion, so the palette's type decides the
      // format. A missing palette gives 0, which RIPIsSound refuses.
      switch (raster.palette ? raster.palette->type : 0) {
        case RasterPalette::kGray:
          return SimpleColorConverter::kGray;
        case RasterPalette::kRGB:
        case RasterPalette::kRGBX:
          return SimpleColorConverter::kRGB;
        case RasterPalette::kCMYK:
          return SimpleColorConverter::kCMYK;
        default:
          return 0;
      }
    default:
      return 0;
  }
}

// The leftmost pixel sits in the highest bits. With 2 bits a pixel, x = 5 starts at bit 10: byte
// 1, shift 8 - 2 - 2 = 4, so bits 5 and 4 of that byte are read.
uint32_t GetBits(const uint8_t* row, int64_t x, int32_t bits) {
  const int64_t bit = x * bits;
  const uint8_t byte = row[bit / 8];
  const int shift = 8 - bits - static_cast<int>(bit % 8);
  return (byte >> shift) & ((1u << bits) - 1);
}

// Only the pixel's own bits change; the mask keeps its neighbours in the same byte. With 4 bits, x
// = 1 gives shift 0 and mask 0x0F, so the left pixel in the high half stays.
void SetBits(uint8_t* row, int64_t x, int32_t bits, uint32_t value) {
  const int64_t bit = x * bits;
  const int shift = 8 - bits - static_cast<int>(bit % 8);
  const auto mask = static_cast<uint8_t>(((1u << bits) - 1) << shift);
  uint8_t& byte = row[bit / 8];
  byte = static_cast<uint8_t>((byte & ~mask) | ((value << shift) & mask));
}

// The pixels of a source row in its line format.
void ReadLine(const RIMAGE& source, const uint8_t* row, int32_t sx, int32_t width, uint8_t* out) {
  // The caller must pass a sound source, a range inside the row and room for width pixels of this
  // format in out.
  const int32_t format = LineFormatOf(source);
  const size_t pixelBytes = static_cast<size_t>(SimpleColorConverter::PixelBytes(format));
  switch (source.type) {
    case RasterType::kMonochrome:
      for (int32_t i = 0; i < width; ++i) out[i] = GetBits(row, int64_t{sx} + i, 1) ? 255 : 0;
      return;
    case RasterType::kPaletted: {
      const RasterPalette& palette = *source.palette;
      const size_t entryBytes = palette.EntryBytes();
      const size_t size = palette.Size();
      const auto bits = static_cast<int32_t>(source.BitsPerPixel());
      for (int32_t i = 0; i < width; ++i) {
        size_t index = GetBits(row, int64_t{sx} + i, bits);
        // An index beyond the palette reads as its first entry.
        if (index >= size) index = 0;
        const uint8_t* entry = palette.entries.data() + index * entryBytes;
        uint8_t* pixel = out + static_cast<size_t>(i) * pixelBytes;
        if (format == SimpleColorConverter::kRGB) {
          // The line format stores blue first, so the first and third bytes of the entry change
          // places.
          pixel[0] = entry[2], pixel[1] = entry[1], pixel[2] = entry[0];
        } else {
          std::memcpy(pixel, entry, pixelBytes);
        }
      }
      return;
    }
    default:
      // The remaining types already store whole bytes in the layout of their line format.
      std::memcpy(out, row + static_cast<size_t>(sx) * pixelBytes,
                  static_cast<size_t>(width) * pixelBytes);
  }
}

// The sums are made in 64 bits so that a large x plus width cannot wrap round and pass. An empty
// rectangle is accepted, even right at the edge.
bool InRaster(const RIMAGE& raster, int32_t x, int32_t y, int32_t width, int32_t height) {
  return x >= 0 && y >= 0 && width >= 0 && height >= 0 && int64_t{x} + width <= raster.width &&
         int64_t{y} + height <= raster.height;
}

}  // namespace

int32_t RasterTypeBits(int32_t type) {
  switch (type) {
    case RasterType::kRGB:
    case RasterType::kLab:
      return 24;
    case RasterType::kCMYK:
      return 32;
    case RasterType::kGray:
    case RasterType::kGrayToo:
      return 8;
    case RasterType::kMonochrome:
      return 1;
    // Paletted rasters end up here too; RIPIsSound deals with them before it asks for a fixed
    // depth.
    default:
      return 0;
  }
}

bool RIPIsSound(const RIMAGE& raster) {
  if (!SoundSizes(raster)) return false;
  const int64_t bits = raster.BitsPerPixel();
  if (raster.type == RasterType::kPaletted) {
    if (!raster.palette || !IsPalettedDepth(bits) || LineFormatOf(raster) == 0) return false;
    const size_t size = raster.palette->Size();
    // The palette may be shorter than its depth allows: 3 entries at 2 bits are sound, and
    // ReadLine then reads index 3 as entry 0.
    return size >= 1 && size <= 256 &&
           raster.palette->entries.size() == size * raster.palette->EntryBytes();
  }
  return RasterTypeBits(raster.type) != 0 && bits == RasterTypeBits(raster.type);
}

bool RIPIsSoundAlpha(const RIMAGE& alpha, const RIMAGE& raster) {
  const bool type = alpha.type == RasterType::kGray || alpha.type == RasterType::kGrayToo ||
                    alpha.type == RasterType::kMonochrome;
  // The image raster only lends its width and height here; its own soundness is not tested.
  return type && RIPIsSound(alpha) && alpha.width == raster.width && alpha.height == raster.height;
}

std::unique_ptr<RIMAGE> RIPCreateImageEx(int32_t type, int32_t width, int32_t height,
                                         int32_t hres, int32_t vres,
                                         std::shared_ptr<const RasterPalette> palette,
                                         int32_t bitsPerPixel) {
  auto raster = std::make_unique<RIMAGE>();
  raster->type = type;
  raster->width = width;
  raster->height = height;
  raster->hres = hres;
  raster->vres = vres;
  raster->planes = 1;
  // The caller's depth counts for paletted rasters only: a kRGB raster gets 24 bits even though
  // bitsPerPixel defaults to 8.
  raster->bitsPerPlane = type == RasterType::kPaletted ? bitsPerPixel : RasterTypeBits(type);
  raster->palette = type == RasterType::kPaletted ? std::move(palette) : nullptr;
  // An unknown type has depth 0 by now and is refused here along with bad sizes.
  if (raster->bitsPerPlane <= 0 || width <= 0 || height <= 0 || width > kMaxRasterSide ||
      height > kMaxRasterSide)
    return nullptr;
  const uint64_t bytes = uint64_t{raster->RowBytes()} * static_cast<uint64_t>(height);
  // The limit is tested before the allocation, so an oversized request costs no memory.
  if (bytes > kMaxRasterBytes) return nullptr;
  raster->data.assign(static_cast<size_t>(bytes), 0);
  // This catches what the size tests miss: a paletted raster without a palette, with a depth such
  // as 3, or with entries that do not match the palette's size.
  if (!RIPIsSound(*raster)) return nullptr;
  return raster;
}

uint8_t* RIPGetImageDataPtr(RIMAGE& raster, int32_t row) {
  // Casting const away is allowed because the raster came in as non-const.
  return const_cast<uint8_t*>(RIPGetImageDataPtr(static_cast<const RIMAGE&>(raster), row));
}

const uint8_t* RIPGetImageDataPtr(const RIMAGE& raster, int32_t row) {
  if (row < 0 || row >= raster.height) return nullptr;
  const size_t offset = raster.RowBytes() * static_cast<size_t>(row);
  // Callers may ask about a raster that was never checked, so a row that runs past the data gives
  // null too.
  if (raster.RowBytes() == 0 || offset + raster.RowBytes() > raster.data.size()) return nullptr;
  return raster.data.data() + offset;
}

bool RIPConvertImageToImage(RIMAGE& destination, int32_t dx, int32_t dy, const RIMAGE& source,
                            int32_t sx, int32_t sy, int32_t width, int32_t height,
                            const ColorSystem::ColorContext& context) {
  if (!RIPIsSound(source) || !RIPIsSound(destination) ||
      !InRaster(source, sx, sy, width, height) || !InRaster(destination, dx, dy, width, height))
    return false;
  const int64_t bits = source.BitsPerPixel();
  // Palettes are compared by pointer, not by content. Two paletted rasters must share one palette
  // object to count as the same; otherwise the paletted destination is refused below.
  const bool same = source.type == destination.type && bits == destination.BitsPerPixel() &&
                    (source.type != RasterType::kPaletted || source.palette == destination.palette);
  const int32_t from = LineFormatOf(source);
  int32_t to = LineFormatOf(destination);
  if (!same && (destination.type == RasterType::kPaletted || destination.type == RasterType::kLab))
    return false;
  const ColorSystem::SimpleColorConverter converter(context);
  std::vector<uint8_t> line, converted;
  if (!same) {
    // Four bytes a pixel is enough for the widest line format, CMYK.
    line.resize(static_cast<size_t>(width) * 4);
    converted.resize(static_cast<size_t>(width) * 4);
  }
  for (int32_t y = 0; y < height; ++y) {
    const uint8_t* in = RIPGetImageDataPtr(source, sy + y);
    uint8_t* out = RIPGetImageDataPtr(destination, dy + y);
    if (same && bits % 8 == 0) {
      const size_t pixelBytes = static_cast<size_t>(bits / 8);
      // Source and destination may be one raster with overlapping ranges in a row, which memcpy
      // does not allow.
      std::memmove(out + static_cast<size_t>(dx) * pixelBytes,
                   in + static_cast<size_t>(sx) * pixelBytes, static_cast<size_t>(width) * pixelBytes);
    } else if (same) {
      const auto b = static_cast<int32_t>(bits);
      for (int32_t x = 0; x < width; ++x)
        SetBits(out, int64_t{dx} + x, b, GetBits(in, int64_t{sx} + x, b));
    } else {
      ReadLine(source, in, sx, width, line.data());
      // Types can differ and still share a line format, such as kGray and kGrayToo; the converter
      // then copies the bytes as they are.
      if (!converter.ConvertRasterLines(line.data(), from, converted.data(), to, width, 1))
        return false;
      if (destination.type == RasterType::kMonochrome) {
        // The converted line holds one gray byte a pixel: 127 becomes 0 and 128 becomes 1.
        for (int32_t x = 0; x < width; ++x)
          SetBits(out, int64_t{dx} + x, 1, converted[static_cast<size_t>(x)] >= 128 ? 1 : 0);
      } else {
        const size_t pixelBytes = static_cast<size_t>(SimpleColorConverter::PixelBytes(to));
        std::memcpy(out + static_cast<size_t>(dx) * pixelBytes, converted.data(),
                    static_cast<size_t>(width) * pixelBytes);
      }
    }
  }
  return true;
}

}  // namespace pympdf
