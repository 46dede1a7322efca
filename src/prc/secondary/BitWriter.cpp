/*
 * A zero mask makes the next write append a byte, so none is empty.
 */
#include "prc/secondary/BitWriter.h"

namespace prc::secondary {

void BitWriter::WriteBit(bool bit) {
  if (mask_ == 0) {
    bytes_.push_back(0);
    mask_ = 0x80;
  }
  if (bit) bytes_.back() |= mask_;
  mask_ >>= 1;
  ++bitCount_;
}

}  // namespace prc::secondary
