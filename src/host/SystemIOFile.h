#pragma once
// File-system operations on host paths.

#include <string_view>

namespace pympdf::SystemIO {

class File {
 public:
  // True when the file was removed.
  static bool Delete(std::u16string_view path);
  static bool Exists(std::u16string_view path);
};

}  // namespace pympdf::SystemIO
