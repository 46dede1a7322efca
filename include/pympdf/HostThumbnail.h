#pragma once
// The thumbnail the host draws for the page being exported (escape 122,
// in answer to the engine's draw-thumbnail callback): a Windows
// device-independent bitmap, its 40-byte (or longer) information header
// followed by the pixels, 24 bits a pixel, rows padded to four bytes,
// bottom-up for a positive height and top-down for a negative one. The
// size is that of the whole block; the engine reads nothing beyond it and
// takes no bitmap whose header claims more than it holds.

#include <cstddef>
#include <cstdint>

namespace pympdf {

struct HostThumbnail {
  const uint8_t* bitmap = nullptr;
  size_t size = 0;
};

}  // namespace pympdf
