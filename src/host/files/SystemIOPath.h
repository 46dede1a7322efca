#pragma once
// Path helpers on host (UTF-16) paths.

#include <string>
#include <string_view>

namespace pympdf::SystemIO {

class Path {
 public:
  // XDG_DOCUMENTS_DIR of the user's user-dirs.dirs when it is set, else
  // $HOME/Documents. The folder need not exist.
  static std::u16string GetDocumentsFolder();

  // "/a/b.cdr" gives "b.cdr"; a path ending in a separator gives "".
  static std::u16string GetFileName(std::u16string_view path);
  // "/a/b.cdr" gives "b"; "/a/.profile" gives ".profile".
  static std::u16string GetFileNameWithoutExtension(std::u16string_view path);
  // "/a/b.cdr" gives "/a"; a bare name gives "".
  static std::u16string GetFolderName(std::u16string_view path);
  // The extension (with its dot) replaced, or added when there is none.
  static std::u16string ReplaceExtension(std::u16string_view path, std::u16string_view extension);
  // folder/name; an absolute name stands alone, an empty folder gives name.
  static std::u16string Combine(std::u16string_view folder, std::u16string_view name);
};

}  // namespace pympdf::SystemIO
