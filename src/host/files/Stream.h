#pragma once
// The host's byte stream: the one file abstraction the object layer writes
// through. Implementations report every failure in their result.

#include <cstddef>
#include <cstdint>

namespace pympdf::ZuvUtils {

enum class SeekOrigin : uint32_t { Begin = 0, Current = 1, End = 2 };

class Stream {
 public:
  virtual ~Stream() = default;
  Stream() = default;
  Stream(const Stream&) = delete;
  Stream& operator=(const Stream&) = delete;

  virtual bool Write(const void* data, size_t count) = 0;
  // bytesRead is 0 at the end of the stream.
  virtual bool Read(void* data, size_t count, size_t& bytesRead) = 0;
  virtual bool Seek(int64_t offset, SeekOrigin origin) = 0;
  bool SeekToBegin() { return Seek(0, SeekOrigin::Begin); }
  virtual uint64_t Position() const = 0;
  // Pushes buffered data to the file and gives the buffer's memory back;
  // the stream stays open. False when the data did not all get there.
  virtual bool Flush() = 0;
  // Ends the file at the current position, dropping what lies beyond it.
  virtual bool Truncate() = 0;
  // Pushes buffered data out and closes; false when the data did not all
  // reach the underlying file. Further calls do nothing and answer true.
  virtual bool Release() = 0;
};

}  // namespace pympdf::ZuvUtils
