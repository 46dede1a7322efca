#pragma once
// The layer a host begins through the device port's begin-layer escape:
// its name and how it shows. The layer's drawing follows until the
// end-layer escape; viewers list the layer by its name and show it or not
// by its visible flag.

#include <cstdint>

namespace pympdf {

struct HostLayer {
  // The longest name taken, in UTF-16 units: with its byte-order mark a
  // PDF string of at most 32767 bytes, the most every reader takes.
  static constexpr int32_t kMaxNameLength = 16382;

  // nameLength UTF-16 units; null only with a length of 0. The port copies
  // the name.
  const char16_t* name = nullptr;
  int32_t nameLength = 0;
  uint8_t visible = 1;  // shown when the file opens
  // Printed; a hidden printable layer still prints unless the host's
  // preference prints layers only while they show.
  uint8_t printable = 1;
  uint8_t thirdFlag = 0;  // the host's, carried along, not read
};

}  // namespace pympdf
