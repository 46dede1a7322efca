#pragma once
// Where the library puts a run's temporary data during a test: TMPDIR
// points at a fresh folder for the object's life, and the library either
// uses unnamed files there, as it does wherever the file system has them,
// or the named files of its fallback.

#include <filesystem>
#include <optional>
#include <string>

#include "support/TestFiles.h"

namespace pympdf::testing {

enum class TempFiles { Unnamed, Named };

// Whether the file system of folder has unnamed files (O_TMPFILE), for the
// tests that need them to skip where it has none.
bool HasUnnamedFiles(const std::filesystem::path& folder);

class TempDataFolder {
 public:
  explicit TempDataFolder(TempFiles files = TempFiles::Unnamed);
  ~TempDataFolder();
  TempDataFolder(const TempDataFolder&) = delete;
  TempDataFolder& operator=(const TempDataFolder&) = delete;

  const std::filesystem::path& path() const { return scratch_.path(); }
  // What is in the folder, files of private directories included.
  size_t FileCount() const;
  bool IsEmpty() const { return std::filesystem::is_empty(path()); }

 private:
  ScratchDir scratch_;
  std::optional<std::string> previous_;
};

}  // namespace pympdf::testing
