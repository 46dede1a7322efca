#pragma once
// Host images as a test host builds them: rasters of every type from a
// colour per pixel (x from the left, y from the top, as a picture is
// seen), with alpha rasters of one or eight bits.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "pympdf/HostImage.h"
#include "support/RenderedPage.h"

namespace pympdf::testing {

using PixelColour = std::function<Rgb(int32_t x, int32_t y)>;
using PixelAlpha = std::function<uint8_t(int32_t x, int32_t y)>;

// An RGB, CMYK (the colour's naive complement), gray (its luminance; both
// gray types),
// monochrome (luminance from the middle up is white) or Lab (its
// lightness, a and b 0) raster of width × height pixels at 72 ppi.
std::shared_ptr<RIMAGE> MakeRaster(int32_t type, int32_t width, int32_t height,
                                   const PixelColour& colour);
// A paletted raster of 8-bit indices into an RGB palette of the given
// colours; index picks each pixel's entry.
std::shared_ptr<RIMAGE> MakePalettedRaster(int32_t width, int32_t height,
                                           const std::vector<Rgb>& colours,
                                           const std::function<uint8_t(int32_t, int32_t)>& index);
// An 8-bit alpha (the value as given) or a one-bit one (opaque from 128 up).
std::shared_ptr<RIMAGE> MakeAlpha(int32_t bits, int32_t width, int32_t height,
                                  const PixelAlpha& alpha);

// A device-independent bitmap as a host draws its thumbnails: the
// 40-byte information header, then 24-bit rows padded to four bytes,
// bottom-up, or top-down (a negative height).
std::vector<uint8_t> MakeBitmap(int32_t width, int32_t height, bool topDown,
                                const PixelColour& colour);

// 65 × 47 pixels, red in the top left quarter, blue in the bottom right,
// a smooth blend of the two elsewhere: every way of turning or mirroring
// it shows.
Rgb AsymmetricPixel(int32_t x, int32_t y);
inline constexpr int32_t kAsymmetricWidth = 65;
inline constexpr int32_t kAsymmetricHeight = 47;

}  // namespace pympdf::testing
