#pragma once
// The host's numbered temporary files: data such as the EPS program of a
// placed graphic lives in a file the host made and refers to by number.
// Numbers start at 1 and are never reused within a process; 0 names no
// file, so a caller holding an unset number can neither open nor delete
// anything. The files lie in the run's private temporary directory, which
// the registry holds while any of them exists; deleting a number removes
// its file, and whatever is left goes with the directory at exit.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "host/files/Stream.h"
#include "pympdf/HostTempFiles.h"

namespace pympdf::ZuvUtils {

class TempDirectory;

class TemporaryFileRegistry {
 public:
  static TemporaryFileRegistry& Instance();

  // A new empty file; 0 when none could be made.
  uint32_t Create();
  // Null for a number that names no file.
  std::unique_ptr<Stream> Open(uint32_t number, bool writable) const;
  // False for a number that names no file.
  bool Delete(uint32_t number);

 private:
  TemporaryFileRegistry() = default;

  mutable std::mutex mutex_;
  std::shared_ptr<TempDirectory> directory_;
  std::unordered_map<uint32_t, std::u16string> paths_;
  uint32_t lastNumber_ = 0;
};

}  // namespace pympdf::ZuvUtils

namespace pympdf {

// The engine's reading of a file; the host's entry points are public.
// For reading, positioned at the start; null for a number that names no
// file.
std::unique_ptr<ZuvUtils::Stream> TMPOpenTmpFile(uint32_t number);

}  // namespace pympdf
