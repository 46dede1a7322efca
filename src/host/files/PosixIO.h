#pragma once
// Writing to a file descriptor until everything is out, through
// interruptions and short writes.

#include <unistd.h>

#include <cerrno>
#include <string_view>

namespace pympdf::host {

inline bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

}  // namespace pympdf::host
