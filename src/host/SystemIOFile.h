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
  // Creates a new empty file next to path (same folder, so that a rename
  // onto path is atomic), with the mode the umask gives a new file, and
  // answers its name; empty when the folder cannot take a file.
  static std::u16string CreateTemporarySibling(std::u16string_view path);
  // Moves source over target in one step. False when nothing was moved.
  static bool ReplaceWith(std::u16string_view source, std::u16string_view target);
};

}  // namespace pympdf::SystemIO
