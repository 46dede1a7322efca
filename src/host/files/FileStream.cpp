/*
 * Buffers small writes in front of a POSIX descriptor and keeps a logical position that counts the
 * buffered bytes too. While bytes are pending, the kernel's file offset lags behind that position,
 * so reading, seeking and truncating drain the buffer first. Release closes the descriptor and
 * sets it to -1, after which the other operations that touch the file fail.
 */
#include "host/files/FileStream.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "host/files/PosixIO.h"
#include "host/text/ZuvString.h"

namespace pympdf::ZuvUtils {

namespace {

constexpr size_t kBufferSize = 64 * 1024;

}  // namespace

std::unique_ptr<Stream> FileStream::OpenWith(std::u16string_view path, int flags) {
  if (path.empty()) return nullptr;
  const std::string native = ZuvPlatform::ToUtf8(path);
  int fd;
  do {
    fd = ::open(native.c_str(), flags | O_CLOEXEC, 0600);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return nullptr;
  return std::unique_ptr<Stream>(new FileStream(fd));
}

std::unique_ptr<Stream> FileStream::Create(std::u16string_view path) {
  return OpenWith(path, O_RDWR | O_CREAT | O_TRUNC);
}

std::unique_ptr<Stream> FileStream::OpenForReadWrite(std::u16string_view path) {
  return OpenWith(path, O_RDWR);
}

std::unique_ptr<Stream> FileStream::OpenForRead(std::u16string_view path) {
  return OpenWith(path, O_RDONLY);
}

std::unique_ptr<Stream> FileStream::Adopt(int fd) {
  if (fd < 0) return nullptr;
  return std::unique_ptr<Stream>(new FileStream(fd));
}

FileStream::~FileStream() { Release(); }

bool FileStream::Drain() {
  if (pending_.empty()) return true;
  const bool ok = host::WriteAll(fd_, std::string_view(pending_.data(), pending_.size()));
  // Emptied after a failed write too, so the same bytes are never handed over twice; the capacity
  // stays for the next writes.
  pending_.clear();
  return ok;
}

bool FileStream::Flush() {
  if (fd_ < 0) return false;
  const bool ok = Drain();
  // Many parked streams stay open; none keeps a buffer meanwhile.
  std::vector<char>().swap(pending_);
  return ok;
}

bool FileStream::Write(const void* data, size_t count) {
  if (fd_ < 0) return false;
  const char* bytes = static_cast<const char*>(data);
  // With 60000 bytes pending, a write of 10000 would pass 65536, so the 60000 go out first and the
  // 10000 are buffered. A write of 70000 goes straight to the descriptor after the drain, which
  // keeps the bytes in order.
  if (pending_.size() + count > kBufferSize) {
    if (!Drain()) return false;
    if (count >= kBufferSize) {
      if (!host::WriteAll(fd_, std::string_view(bytes, count))) return false;
      position_ += count;
      return true;
    }
  }
  // Capacity is zero at first and after Flush gave the memory back; reserving it whole avoids
  // regrowth over many small writes.
  if (pending_.capacity() == 0) pending_.reserve(kBufferSize);
  pending_.insert(pending_.end(), bytes, bytes + count);
  position_ += count;
  return true;
}

bool FileStream::Read(void* data, size_t count, size_t& bytesRead) {
  bytesRead = 0;
  if (fd_ < 0 || !Drain()) return false;
  char* out = static_cast<char*>(data);
  while (bytesRead < count) {
    // read may deliver less than asked, so it is repeated until count is reached or the file ends.
    const ssize_t n = ::read(fd_, out + bytesRead, count - bytesRead);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) break;
    bytesRead += static_cast<size_t>(n);
  }
  position_ += bytesRead;
  return true;
}

bool FileStream::Seek(int64_t offset, SeekOrigin origin) {
  if (fd_ < 0 || !Drain()) return false;
  const int whence = origin == SeekOrigin::Begin     ? SEEK_SET
                     : origin == SeekOrigin::Current ? SEEK_CUR
                                                     : SEEK_END;
  // SEEK_CUR counts from the kernel's offset, which equals position_ only because the buffer was
  // drained above.
  const off_t result = ::lseek(fd_, static_cast<off_t>(offset), whence);
  if (result < 0) return false;
  position_ = static_cast<uint64_t>(result);
  return true;
}

bool FileStream::Truncate() {
  if (fd_ < 0 || !Drain()) return false;
  int result;
  do {
    result = ::ftruncate(fd_, static_cast<off_t>(position_));
  } while (result != 0 && errno == EINTR);
  return result == 0;
}

bool FileStream::Release() {
  if (fd_ < 0) return true;
  bool ok = Drain();
  // On Linux the descriptor is gone even when close reports EINTR, so it is neither retried nor
  // counted as a failure.
  if (::close(fd_) != 0 && errno != EINTR) ok = false;
  fd_ = -1;
  return ok;
}

}  // namespace pympdf::ZuvUtils
