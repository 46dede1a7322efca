/*
 * Opens a regular file, maps all of it read-only and unmaps it when the object goes. The size is
 * read once at opening, so the span that Bytes gives keeps that length for the object's whole
 * life.
 */
#include "host/files/FileMappedToMemory.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "host/text/ZuvString.h"

namespace pympdf {

std::unique_ptr<FileMappedToMemory> FileMappedToMemory::OpenForRead(std::u16string_view path) {
  if (path.empty()) return nullptr;
  const std::string native = ZuvPlatform::ToUtf8(path);
  int fd;
  do {
    fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return nullptr;
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size < 0) {
    ::close(fd);
    return nullptr;
  }
  const auto size = static_cast<size_t>(status.st_size);
  // mmap refuses a length of zero, so an empty file becomes an object with a null pointer, which
  // the destructor knows not to unmap.
  if (size == 0) {
    ::close(fd);
    return std::unique_ptr<FileMappedToMemory>(new FileMappedToMemory(nullptr, 0));
  }
  void* data = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
  // The mapping holds the file; the descriptor is not needed any more.
  ::close(fd);
  if (data == MAP_FAILED) return nullptr;
  return std::unique_ptr<FileMappedToMemory>(
      new FileMappedToMemory(static_cast<const uint8_t*>(data), size));
}

FileMappedToMemory::~FileMappedToMemory() {
  if (data_ != nullptr) ::munmap(const_cast<uint8_t*>(data_), size_);
}

}  // namespace pympdf
