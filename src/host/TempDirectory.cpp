/*
 * Shares one directory through a process-wide weak pointer: Acquire hands out the live directory
 * while someone holds it, and otherwise makes and records a new one under the same lock.
 */
#include "host/TempDirectory.h"

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <mutex>
#include <system_error>

#include "host/SystemIOFile.h"
#include "host/ZuvString.h"

namespace pympdf::ZuvUtils {

namespace {

std::mutex& CurrentMutex() {
  static std::mutex mutex;
  return mutex;
}

// Weak, so that this record does not itself keep the directory on disk.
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
  // mkdtemp overwrites the six X characters in place, so templ holds the real path afterwards.
  std::string templ = BaseDirectory() + "/pympdf-XXXXXX";
  if (!::mkdtemp(templ.data())) return nullptr;  // mkdtemp makes it 0700
  std::shared_ptr<TempDirectory> made(new TempDirectory(ZuvPlatform::FromUtf8(templ)));
  Current() = made;
  return made;
}

TempDirectory::~TempDirectory() {
  // The error_code overload reports a failed removal without throwing, as a destructor needs.
  std::error_code ignored;
  std::filesystem::remove_all(ZuvPlatform::ToUtf8(path_), ignored);
}

std::u16string TempDirectory::CreateUniqueFile() {
  return SystemIO::File::CreateUnique(ZuvPlatform::ToUtf8(path_) + "/tmpXXXXXX");
}

}  // namespace pympdf::ZuvUtils
