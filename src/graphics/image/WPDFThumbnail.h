#pragma once
// The thumbnail of a page, from the bitmap the host draws it into: an RGB
// image (gray when the export writes gray), with no /Type, /Subtype or
// /Name, which the page refers to as /Thumb. Its encoding is its
// creator's; the image compression of the settings never applies.

#include <cstdint>
#include <span>

#include "graphics/image/WPDFBaseImage.h"

namespace pympdf {

class WPDFThumbnail : public WPDFBaseImage {
 public:
  WPDFThumbnail(WPDFContentContext* document, uint32_t objectNumber)
      : WPDFBaseImage(document, objectNumber, "WPDFThumbnail") {}

  // The samples of the host's device-independent bitmap; false for a
  // bitmap the reader refuses or samples that cannot be written.
  bool SetFromDIB(std::span<const uint8_t> bitmap);
};

}  // namespace pympdf
