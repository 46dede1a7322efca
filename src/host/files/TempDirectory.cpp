#include "host/files/TempDirectory.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "host/files/FileStream.h"
#include "host/files/SystemIOFile.h"
#include "host/files/UnnamedFiles.h"
#include "host/text/ZuvString.h"

namespace pympdf::ZuvUtils {

namespace {

std::mutex& CurrentMutex() {
  static std::mutex mutex;
  return mutex;
}

std::weak_ptr<TempDirectory>& Current() {
  static std::weak_ptr<TempDirectory> current;
  return current;
}

std::string BaseDirectory() {
  const char* tmp = std::getenv("TMPDIR");
  if (tmp && tmp[0] == '/') return tmp;
  return "/tmp";
}

// Descriptors that unnamed files leave free: for the host, and for the
// named files that take over, which are closed while they are parked.
constexpr rlim_t kSpareDescriptors = 64;

// Whether a run may hold descriptor fd open for long, raising the soft
// limit (doubling it, up to the hard one) when fd comes near it.
bool RoomToKeep(int fd) {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return false;
  const auto fits = [&] {
    return limit.rlim_cur == RLIM_INFINITY ||
           static_cast<rlim_t>(fd) + kSpareDescriptors < limit.rlim_cur;
  };
  while (!fits() && limit.rlim_cur < limit.rlim_max) {
    const rlim_t doubled = limit.rlim_cur * 2 + kSpareDescriptors;
    limit.rlim_cur = limit.rlim_max == RLIM_INFINITY ? doubled : std::min(doubled, limit.rlim_max);
    if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) return false;
  }
  return fits();
}

}  // namespace

std::unique_ptr<Stream> TempDirectory::CreateUnnamedFile() {
  const int fd = host::OpenUnnamedFile(BaseDirectory(), O_RDWR | O_EXCL, 0600);
  if (fd < 0) return nullptr;
  if (!RoomToKeep(fd)) {
    ::close(fd);
    return nullptr;
  }
  return FileStream::Adopt(fd);
}

std::shared_ptr<TempDirectory> TempDirectory::Acquire() {
  std::lock_guard lock(CurrentMutex());
  if (auto held = Current().lock()) return held;
  std::string templ = BaseDirectory() + "/pympdf-XXXXXX";
  if (!::mkdtemp(templ.data())) return nullptr;  // mkdtemp makes it 0700
  std::shared_ptr<TempDirectory> made(new TempDirectory(ZuvPlatform::FromUtf8(templ)));
  Current() = made;
  return made;
}

TempDirectory::~TempDirectory() {
  std::error_code ignored;
  std::filesystem::remove_all(ZuvPlatform::ToUtf8(path_), ignored);
}

std::u16string TempDirectory::CreateUniqueFile() {
  return SystemIO::File::CreateUnique(ZuvPlatform::ToUtf8(path_) + "/tmpXXXXXX");
}

}  // namespace pympdf::ZuvUtils
