/*
 * Fills buffers with random bytes from the kernel, or from a replacement source when one is set.
 */
#include "host/RandomBytes.h"

#include <sys/random.h>

#include <cerrno>

namespace pympdf::ZuvUtils {

namespace {

// An empty source means no replacement, so setting an empty one brings the kernel back.
RandomBytes::Source& Override() {
  static RandomBytes::Source source;
  return source;
}

}  // namespace

bool RandomBytes::Fill(std::span<uint8_t> buffer) {
  if (Override()) return Override()(buffer);
  size_t done = 0;
  while (done < buffer.size()) {
    // getrandom may deliver fewer bytes than asked or be interrupted by a signal, so the loop goes
    // on from done until the buffer is full.
    const ssize_t n = ::getrandom(buffer.data() + done, buffer.size() - done, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

void RandomBytes::SetSourceForTesting(Source source) { Override() = std::move(source); }

}  // namespace pympdf::ZuvUtils
