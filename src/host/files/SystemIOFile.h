#pragma once
// File-system operations on host paths.

#include <cstdint>
#include <string>
#include <string_view>

namespace pympdf::SystemIO {

class File {
 public:
  // What the file system tells of a file, times in seconds since 1970 UTC.
  struct Status {
    uint64_t size = 0;
    int64_t lastWriteTime = 0;
    // When the file was made where the file system keeps that, else its
    // last-write time.
    int64_t creationTime = 0;
  };
  // False when the path names no regular file that can be examined.
  static bool GetStatus(std::u16string_view path, Status& status);
  // True when the file was removed.
  static bool Delete(std::u16string_view path);
  // Creates a new empty file (mode 0600) from a template ending in
  // "XXXXXX" and answers its path; empty when no file could be made.
  static std::u16string CreateUnique(std::string pathTemplate);
};

}  // namespace pympdf::SystemIO
