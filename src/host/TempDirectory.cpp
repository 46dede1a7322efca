#include "host/TempDirectory.h"

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <mutex>
#include <system_error>
#include <vector>

#include "host/ZuvString.h"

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

}  // namespace

std::shared_ptr<TempDirectory> TempDirectory::Acquire() {
  std::lock_guard lock(CurrentMutex());
  if (auto held = Current().lock()) return held;
  std::string templ = BaseDirectory() + "/pympdf-XXXXXX";
  std::vector<char> buffer(templ.begin(), templ.end());
  buffer.push_back('\0');
  if (!::mkdtemp(buffer.data())) return nullptr;  // mkdtemp makes it 0700
  std::shared_ptr<TempDirectory> made(
      new TempDirectory(ZuvPlatform::FromUtf8(buffer.data())));
  Current() = made;
  return made;
}

TempDirectory::~TempDirectory() {
  std::error_code ignored;
  std::filesystem::remove_all(ZuvPlatform::ToUtf8(path_), ignored);
}

std::u16string TempDirectory::CreateUniqueFile() {
  std::string templ = ZuvPlatform::ToUtf8(path_) + "/tmpXXXXXX";
  std::vector<char> buffer(templ.begin(), templ.end());
  buffer.push_back('\0');
  const int fd = ::mkstemp(buffer.data());  // mode 0600
  if (fd < 0) return {};
  ::close(fd);
  return ZuvPlatform::FromUtf8(buffer.data());
}

}  // namespace pympdf::ZuvUtils
