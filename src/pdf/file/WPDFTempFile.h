#pragma once
// A temporary data file of the run: an unnamed file where the system has
// them (nothing of it stays on disk, whatever becomes of the run), else a
// file with a unique name in the run's private temporary directory, deleted
// when the object goes unless it was detached. A file can be parked between
// uses: an unnamed one stays open and only gives its buffered writes to the
// system, a named one is closed and kept on disk until it is unparked.

#include <cstdint>
#include <memory>

#include "host/files/TempDirectory.h"
#include "pdf/file/WPDFFile.h"

namespace pympdf {

class WPDFTempFile : public WPDFFile {
 public:
  WPDFTempFile() = default;
  ~WPDFTempFile() override;

  bool CreateUnique();
  void SetDeleteOnDestroy(bool value) { deleteOnDestroy_ = value; }
  bool DeleteOnDestroy() const { return deleteOnDestroy_; }
  // Whether the file has a name on disk (the fallback).
  bool IsNamed() const { return !Path().empty(); }

  // False when the data did not all reach the file; a parked file that
  // cannot be reopened stays parked and failed.
  bool Park();
  bool Unpark();
  bool IsParked() const { return parked_; }

 private:
  bool deleteOnDestroy_ = true;
  bool parked_ = false;
  uint32_t parkedPosition_ = 0;
  // Keeps the directory alive while the file may still be in it.
  std::shared_ptr<ZuvUtils::TempDirectory> directory_;
};

}  // namespace pympdf
