#pragma once
// A Stream over a POSIX file descriptor with a write buffer, so that the
// many small formatted writes of a PDF do not each cost a system call.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/files/Stream.h"

namespace pympdf::ZuvUtils {

class FileStream final : public Stream {
 public:
  // Creates or truncates the file (mode 0600 when the file is new, for the
  // private temporary files; an existing file keeps its mode).
  static std::unique_ptr<Stream> Create(std::u16string_view path);
  static std::unique_ptr<Stream> OpenForReadWrite(std::u16string_view path);
  static std::unique_ptr<Stream> OpenForRead(std::u16string_view path);
  // A stream over a descriptor opened elsewhere; the stream closes it.
  static std::unique_ptr<Stream> Adopt(int fd);

  ~FileStream() override;

  bool Write(const void* data, size_t count) override;
  bool Read(void* data, size_t count, size_t& bytesRead) override;
  bool Seek(int64_t offset, SeekOrigin origin) override;
  uint64_t Position() const override { return position_; }
  bool Flush() override;
  bool Truncate() override;
  bool Release() override;

 private:
  explicit FileStream(int fd) : fd_(fd) {}
  static std::unique_ptr<Stream> OpenWith(std::u16string_view path, int flags);
  bool Drain();

  int fd_;
  uint64_t position_ = 0;
  std::vector<char> pending_;  // written but not yet handed to the kernel
};

}  // namespace pympdf::ZuvUtils
