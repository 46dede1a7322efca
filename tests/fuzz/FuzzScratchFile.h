#pragma once
// A file of the fuzz target's own for inputs that the code under test reads
// from disk: in a folder made once per process (in memory where the system
// offers /dev/shm, so that a rewrite costs no disk), removed at exit.

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace pympdf::fuzz {

inline const std::string& ScratchFolder() {
  static const std::string folder = [] {
    std::error_code error;
    const std::filesystem::path shm = "/dev/shm";
    const std::filesystem::path root =
        std::filesystem::is_directory(shm, error) ? shm : std::filesystem::temp_directory_path();
    std::string templ = (root / "pympdf-fuzz-XXXXXX").string();
    if (!::mkdtemp(templ.data())) std::abort();
    static const std::string made = templ;
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(made, ignored);
    });
    return templ;
  }();
  return folder;
}

inline std::string ScratchFile(const std::string& name) { return ScratchFolder() + "/" + name; }

inline void WriteScratchFile(const std::string& path, std::string_view bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) std::abort();
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size())
    std::abort();
  if (std::fclose(file) != 0) std::abort();
}

}  // namespace pympdf::fuzz
