#include "host/SystemIOFile.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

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
  return CreateUnique(ZuvPlatform::ToUtf8(path) + ".partial-XXXXXX");
}

bool File::ReplaceWith(std::u16string_view source, std::u16string_view target) {
  const std::string from = ZuvPlatform::ToUtf8(source);
  const std::string to = ZuvPlatform::ToUtf8(target);
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::chmod(from.c_str(), 0666 & ~mask);
  return ::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace pympdf::SystemIO
