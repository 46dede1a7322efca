#pragma once
// A file's bytes mapped read-only into memory, for readers that jump about
// in a file they do not trust (a TIFF directory chain). The mapping lives
// as long as the object; the bytes are never written through it, and a
// file that shrinks under the mapping is the host's own affair (reads past
// its new end would fault, as on the original platform).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

namespace pympdf {

class FileMappedToMemory {
 public:
  // Null when the path names no regular file that can be opened and
  // mapped; an empty file gives a mapping of no bytes.
  static std::unique_ptr<FileMappedToMemory> OpenForRead(std::u16string_view path);

  ~FileMappedToMemory();
  FileMappedToMemory(const FileMappedToMemory&) = delete;
  FileMappedToMemory& operator=(const FileMappedToMemory&) = delete;

  std::span<const uint8_t> Bytes() const { return {data_, size_}; }

 private:
  FileMappedToMemory(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  const uint8_t* data_;
  size_t size_;
};

}  // namespace pympdf
