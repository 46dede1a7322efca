#pragma once
// One private directory (mode 0700) for the temporary files of a run. Every
// holder keeps it alive; when the last one lets go, the directory and
// anything left in it are removed, also when the run ended by an exception,
// so no plain text of an export stays on disk.

#include <memory>
#include <string>

namespace pympdf::ZuvUtils {

class TempDirectory {
 public:
  // The directory of the current run, made when no one holds one.
  static std::shared_ptr<TempDirectory> Acquire();

  ~TempDirectory();
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;

  const std::u16string& Path() const { return path_; }
  // Creates a new empty file (mode 0600) with a unique name and answers its
  // path; empty when no file could be made.
  std::u16string CreateUniqueFile();

 private:
  explicit TempDirectory(std::u16string path) : path_(std::move(path)) {}
  std::u16string path_;
};

}  // namespace pympdf::ZuvUtils
