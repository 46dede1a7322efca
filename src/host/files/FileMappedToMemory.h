#pragma once
// A regular file mapped read-only into memory for as long as the object
// lives. Only a regular file the process may read, not empty and small
// enough for a 32-bit size, is mapped; anything else leaves the object
// empty. The bytes come from outside: whoever reads them bounds every
// search by Size().

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace pympdf {

class FileMappedToMemory {
 public:
  // Files larger than this are not mapped: sizes in the file are 32-bit.
  static constexpr size_t kMaxSize = 0x7FFFFFFF;

  FileMappedToMemory() = default;
  ~FileMappedToMemory();
  FileMappedToMemory(const FileMappedToMemory&) = delete;
  FileMappedToMemory& operator=(const FileMappedToMemory&) = delete;

  // Unmaps what was mapped, then maps the file; false leaves it empty.
  bool OpenForRead(std::u16string_view path);
  void Close();

  const uint8_t* Data() const { return data_; }
  size_t Size() const { return size_; }
  std::span<const uint8_t> Bytes() const { return {data_, size_}; }

 private:
  const uint8_t* data_ = nullptr;
  size_t size_ = 0;
};

}  // namespace pympdf
