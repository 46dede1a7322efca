#include "host/SystemIOFile.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>

#include "host/ZuvString.h"

namespace pympdf::SystemIO {

bool File::Delete(std::u16string_view path) {
  if (path.empty()) return false;
  const std::string native = ZuvPlatform::ToUtf8(path);
  struct stat info {};
  // Only files: a folder named by a bad path must never be touched.
  if (::lstat(native.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return false;
  return ::unlink(native.c_str()) == 0;
}

std::u16string File::CreateUnique(std::string pathTemplate) {
  const int fd = ::mkstemp(pathTemplate.data());  // mode 0600
  if (fd < 0) return {};
  ::close(fd);
  return ZuvPlatform::FromUtf8(pathTemplate);
}

std::u16string File::CreateTemporarySibling(std::u16string_view path) {
  if (path.empty()) return {};
  const std::string base = ZuvPlatform::ToUtf8(path) + ".partial-";
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[17];
    std::snprintf(suffix, sizeof suffix, "%08x%08x", random(), random());
    const std::string name = base + suffix;
    // The mode a new file gets under the umask, which the file keeps once
    // it takes the target's place.
    const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      ::close(fd);
      return ZuvPlatform::FromUtf8(name);
    }
    if (errno != EEXIST) break;
  }
  return {};
}

bool File::ReplaceWith(std::u16string_view source, std::u16string_view target) {
  return ::rename(ZuvPlatform::ToUtf8(source).c_str(), ZuvPlatform::ToUtf8(target).c_str()) == 0;
}

}  // namespace pympdf::SystemIO
