#pragma once
// Where the temporary data of a run goes. Unnamed files in the system's
// temporary folder first: nothing of them stays on disk once they are
// closed, or when the run is killed. Where the file system has no unnamed
// files (or the descriptors run short), named files in one private
// directory (mode 0700): every holder keeps it alive, and when the last one
// lets go the directory and anything left in it are removed, also when the
// run ended by an exception, so no plain text of an export stays on disk.

#include <memory>
#include <string>

#include "host/files/Stream.h"

namespace pympdf::ZuvUtils {

class TempDirectory {
 public:
  // A new unnamed file (mode 0600) that can never be given a name, open
  // for reading and writing; null where there is none to be had. Such files
  // stay open while they are in use, so the soft limit on descriptors is
  // raised towards the hard one when a run needs many, and a few are always
  // left for the host.
  static std::unique_ptr<Stream> CreateUnnamedFile();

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
