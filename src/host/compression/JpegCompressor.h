#pragma once
// The host's JPEG compressor, on libjpeg-turbo: baseline JPEG of 8-bit
// gray, RGB or CMYK rows that it pulls from its caller one at a time, top
// row first, and JPEG data that it pushes to its caller in pieces, so that
// no image is held whole. CMYK samples are stored as they are, with no
// Adobe marker, which would have readers invert them; RGB and gray carry a
// JFIF marker with the resolution.
// From quality 90 up the colour is not subsampled.

#include <cstddef>
#include <cstdint>

namespace pympdf::PymCpr {

// The parameter block, 112 bytes; what it does not name is zero.
struct JpegParameters {
  uint32_t width = 0;  // pixels, 1 to 65500
  uint32_t height = 0;  // rows, 1 to 65500
  uint32_t bitsPerPixel = 0;  // 8 gray, 24 RGB, 32 CMYK
  uint32_t hres = 0;  // pixels per inch; 0 writes none
  uint32_t vres = 0;
  uint32_t unused20[7] = {};
  // 1 (smallest) to 100 (best); 0 takes kDefaultJpegQuality, above 100 is 100.
  uint32_t quality = 0;
  uint32_t unused52[15] = {};
};
static_assert(sizeof(JpegParameters) == 112);
static_assert(offsetof(JpegParameters, hres) == 12);
static_assert(offsetof(JpegParameters, vres) == 16);
static_assert(offsetof(JpegParameters, quality) == 48);

inline constexpr int kDefaultJpegQuality = 75;
// The libjpeg quality a block's quality value gives.
int EffectiveJpegQuality(uint32_t quality);

// Fills buffer with row (0 the top) of width × components bytes; false
// stops the compression.
using JpegReadRow = bool (*)(void* context, uint8_t* buffer, uint32_t row);
// Takes count bytes of JPEG data; false stops the compression.
using JpegWrite = bool (*)(void* context, const uint8_t* data, uint32_t count);

// Non-zero when the whole image was compressed and written; 0 for a bad
// parameter block, a failed callback or a libjpeg error.
int32_t CPRCompressJPEG(JpegReadRow read, JpegWrite write, const JpegParameters* parameters,
                        void* context);

}  // namespace pympdf::PymCpr
