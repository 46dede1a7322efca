#include "host/files/ReplacementFile.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>

#include "host/files/FileStream.h"
#include "host/files/UnnamedFiles.h"
#include "host/text/ZuvString.h"

namespace pympdf::SystemIO {

namespace {

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool IsLink(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

// What may stand at the path the new file takes: nothing, or a regular
// file. A pipe, a device or a folder there is not an earlier output.
bool MayBeReplaced(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return errno == ENOENT;
  return S_ISREG(info.st_mode);
}

// A name beside path that no file has yet, made by make (which answers
// false with errno EEXIST when the name is taken): the new file's while it
// is written, or on its way to the target's place.
template <typename Make>
bool NameBeside(const std::string& path, std::string& name, Make&& make) {
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[17];
    std::snprintf(suffix, sizeof suffix, "%08x%08x", random(), random());
    name = path + ".partial-" + suffix;
    if (make(name)) return true;
    if (errno != EEXIST) break;
  }
  name.clear();
  return false;
}

void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  // The file is in place already; a folder that cannot be synced only
  // leaves the rename to the file system's own schedule.
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::unique_ptr<ReplacementFile> ReplacementFile::Begin(std::u16string_view target) {
  if (target.empty()) return nullptr;
  std::string path = ZuvPlatform::ToUtf8(target);
  struct stat info {};
  bool exists = false;
  if (::stat(path.c_str(), &info) == 0) {
    if (!S_ISREG(info.st_mode)) return nullptr;
    // A file without any write permission is read-only by its owner's
    // choice, also for root, whom the system would let write it.
    if ((info.st_mode & 0222) == 0 || ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0)
      return nullptr;
    if (IsLink(path)) {
      char* resolved = ::realpath(path.c_str(), nullptr);
      if (resolved == nullptr) return nullptr;
      path = resolved;
      ::free(resolved);
    }
    exists = true;
  } else if (errno != ENOENT || IsLink(path)) {
    return nullptr;  // unreachable, or a link to nowhere
  }

  // The umask applies to a new file; a replaced one keeps its permissions
  // exactly.
  const mode_t mode = exists ? info.st_mode & 0777 : 0666;
  std::string name;
  int fd = host::OpenUnnamedFile(FolderOf(path), O_RDWR, mode);
  if (fd < 0) {
    // A file system without unnamed files gets a named one beside the
    // target, which a killed run leaves behind.
    if (!host::LacksUnnamedFiles(errno)) return nullptr;
    NameBeside(path, name, [&](const std::string& candidate) {
      fd = ::open(candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
      return fd >= 0;
    });
    if (fd < 0) return nullptr;
  }
  if (exists && ::fchmod(fd, mode) != 0) {
    ::close(fd);
    if (!name.empty()) ::unlink(name.c_str());
    return nullptr;
  }
  return std::unique_ptr<ReplacementFile>(new ReplacementFile(fd, path, name));
}

ReplacementFile::~ReplacementFile() {
  ::close(fd_);
  if (!committed_ && !temporary_.empty()) ::unlink(temporary_.c_str());
}

std::unique_ptr<ZuvUtils::Stream> ReplacementFile::OpenStream() const {
  const int fd = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
  return fd < 0 ? nullptr : ZuvUtils::FileStream::Adopt(fd);
}

bool ReplacementFile::Commit() {
  if (committed_) return true;
  // On disk before it takes the target's place: a crash must never leave
  // an empty file where a good one was.
  if (::fsync(fd_) != 0 || !MayBeReplaced(target_)) return false;
  if (temporary_.empty()) {
    // An unnamed file takes a free target name at once; over an existing
    // file it goes by a name beside it, as a rename replaces in one step.
    if (host::LinkUnnamedFile(fd_, target_)) {
      committed_ = true;
      SyncFolder(FolderOf(target_));
      return true;
    }
    if (errno != EEXIST || !NameBeside(target_, temporary_, [&](const std::string& name) {
          return host::LinkUnnamedFile(fd_, name);
        }))
      return false;
  }
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) return false;
  committed_ = true;
  SyncFolder(FolderOf(target_));
  return true;
}

}  // namespace pympdf::SystemIO
