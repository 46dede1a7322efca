/*
 * Deletes, examines and creates files by path. Delete looks at the path itself while GetStatus
 * follows symbolic links, so for a link the first acts on the link and the second tells of the
 * file behind it.
 */
#include "host/files/SystemIOFile.h"

#include <fcntl.h>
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

bool File::GetStatus(std::u16string_view path, Status& status) {
  if (path.empty()) return false;
  const std::string native = ZuvPlatform::ToUtf8(path);
  struct statx info {};
  if (::statx(AT_FDCWD, native.c_str(), 0, STATX_SIZE | STATX_MTIME | STATX_BTIME | STATX_TYPE,
              &info) != 0)
    return false;
  // statx may succeed without filling every field asked for; the mask tells which ones are valid.
  // Only the creation time may be missing.
  if ((info.stx_mask & (STATX_TYPE | STATX_SIZE | STATX_MTIME)) !=
          (STATX_TYPE | STATX_SIZE | STATX_MTIME) ||
      !S_ISREG(info.stx_mode))
    return false;
  status.size = info.stx_size;
  status.lastWriteTime = info.stx_mtime.tv_sec;
  status.creationTime =
      (info.stx_mask & STATX_BTIME) != 0 ? info.stx_btime.tv_sec : info.stx_mtime.tv_sec;
  return true;
}

std::u16string File::CreateUnique(std::string pathTemplate) {
  // mkstemp writes the chosen name over the X characters in place, which is why the template is
  // taken by value.
  const int fd = ::mkstemp(pathTemplate.data());  // mode 0600
  if (fd < 0) return {};
  ::close(fd);
  return ZuvPlatform::FromUtf8(pathTemplate);
}

}  // namespace pympdf::SystemIO
