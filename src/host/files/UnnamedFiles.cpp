#include "host/files/UnnamedFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace pympdf::host {

namespace {

std::atomic<bool>& Enabled() {
  static std::atomic<bool> enabled{true};
  return enabled;
}

}  // namespace

int OpenUnnamedFile(const std::string& folder, int flags, mode_t mode) {
  if (!Enabled()) {
    errno = EOPNOTSUPP;
    return -1;
  }
  int fd;
  do {
    fd = ::open(folder.c_str(), O_TMPFILE | O_CLOEXEC | flags, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

bool LacksUnnamedFiles(int error) {
  // EISDIR: a kernel that knows no O_TMPFILE sees only O_DIRECTORY's bit.
  return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

bool LinkUnnamedFile(int fd, const std::string& name) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
  if (errno == EEXIST) return false;
  // Without /proc a privileged process can still link the descriptor.
  return ::linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0;
}

void SetUnnamedFilesForTesting(bool enabled) { Enabled() = enabled; }

}  // namespace pympdf::host
