#pragma once
// File-system operations on host paths.

#include <string>
#include <string_view>

namespace pympdf::SystemIO {

class File {
 public:
  // True when the file was removed.
  static bool Delete(std::u16string_view path);
  // Creates a new empty file (mode 0600) from a template ending in
  // "XXXXXX" and answers its path; empty when no file could be made.
  static std::u16string CreateUnique(std::string pathTemplate);
};

}  // namespace pympdf::SystemIO
