#include "host/system/RandomBytes.h"

#include <sys/random.h>

#include <cerrno>
#include <memory>
#include <mutex>

namespace pympdf::ZuvUtils {

namespace {

// The test source is shared by every thread; a thread takes a reference to
// the source in force and calls it outside the lock, so a test may replace
// it while exports run elsewhere.
std::mutex overrideMutex;
std::shared_ptr<const RandomBytes::Source> overrideSource;

std::shared_ptr<const RandomBytes::Source> Override() {
  std::lock_guard lock(overrideMutex);
  return overrideSource;
}

}  // namespace

bool RandomBytes::Fill(std::span<uint8_t> buffer) {
  if (const auto source = Override()) return (*source)(buffer);
  size_t done = 0;
  while (done < buffer.size()) {
    const ssize_t n = ::getrandom(buffer.data() + done, buffer.size() - done, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

void RandomBytes::SetSourceForTesting(Source source) {
  auto replacement = source ? std::make_shared<const Source>(std::move(source)) : nullptr;
  std::lock_guard lock(overrideMutex);
  overrideSource = std::move(replacement);
}

}  // namespace pympdf::ZuvUtils
