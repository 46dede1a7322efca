#pragma once
// The host's JPEG 2000 compressor, on OpenJPEG: a JP2 file of 8-bit gray
// or RGB samples, which it pulls from its caller a component of a row at a
// time and hands back through a write callback once the file is made.
// OpenJPEG encodes from a whole image, so the compressor holds the samples
// (four bytes each) and the file it makes; it refuses images of more than
// kMaxJp2Samples samples.
//
// Quality: 1 is lossless (the reversible wavelet); q from 2 to 100 is lossy
// (the irreversible wavelet) at a compression ratio of q : 1, so that, as
// for the settings' image quality, a smaller number is a better image.

#include <cstddef>
#include <cstdint>

namespace pympdf::PymCpr {

// The parameter block, 24 bytes.
struct Jp2Parameters {
  uint32_t width = 0;
  uint32_t height = 0;
  uint32_t bitsPerPixel = 0;  // 8 gray, 24 RGB
  uint32_t hres = 0;  // pixels per inch; not written
  uint32_t vres = 0;
  uint32_t quality = 0;  // 1 to 100; 0 is taken as 1, above 100 as 100
};
static_assert(sizeof(Jp2Parameters) == 24);

inline constexpr uint64_t kMaxJp2Samples = uint64_t{64} << 20;

// Fills destination with count samples of one component of a row (0 the
// top), from pixel first on; 0 when done, -2 on failure.
using Jp2Read = int32_t (*)(uint8_t* destination, uint32_t component, uint32_t row,
                            uint32_t first, uint32_t count, void* context);
// Takes count bytes of the file; 0 when done, -3 on failure.
using Jp2Write = int32_t (*)(const uint8_t* data, uint32_t unused, uint32_t count, void* context);

// Non-zero when the whole file was made and written.
int32_t CPRCompressJP2(Jp2Read read, Jp2Write write, const Jp2Parameters* parameters,
                       void* context);

}  // namespace pympdf::PymCpr
