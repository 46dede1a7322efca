#pragma once
// A host image as the device port hands it over. The engine reads only its
// image type so far.

#include <cstdint>

namespace pympdf {

struct UDIIMG {
  // 1, 3, 12, 13 colour; 5, 14 grayscale; 6 monochrome; 10 paletted.
  int32_t imageType = 0;
};

inline int32_t UDIIMGGetImageType(const UDIIMG* image) {
  return image != nullptr ? image->imageType : 0;
}

}  // namespace pympdf
