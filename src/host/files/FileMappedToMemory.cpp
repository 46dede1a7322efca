#include "host/files/FileMappedToMemory.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "host/text/ZuvString.h"

namespace pympdf {

FileMappedToMemory::~FileMappedToMemory() { Close(); }

void FileMappedToMemory::Close() {
  if (data_ != nullptr) ::munmap(const_cast<uint8_t*>(data_), size_);
  data_ = nullptr;
  size_ = 0;
}

bool FileMappedToMemory::OpenForRead(std::u16string_view path) {
  Close();
  if (path.empty()) return false;
  const std::string native = ZuvPlatform::ToUtf8(path);
  const int fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return false;
  struct stat status {};
  void* mapped = MAP_FAILED;
  size_t size = 0;
  // A pipe or a device could block or change under the mapping.
  if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0 &&
      static_cast<uint64_t>(status.st_size) <= kMaxSize) {
    size = static_cast<size_t>(status.st_size);
    mapped = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
  }
  ::close(fd);
  if (mapped == MAP_FAILED) return false;
  data_ = static_cast<const uint8_t*>(mapped);
  size_ = size;
  return true;
}

}  // namespace pympdf
