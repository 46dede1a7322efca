#include "host/files/SystemIOFile.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "host/text/ZuvString.h"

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

}  // namespace pympdf::SystemIO
