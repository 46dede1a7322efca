#pragma once
// A file with a unique name in the run's private temporary directory,
// deleted when the object goes unless it was detached (stream data is
// parked that way between uses).

#include <memory>

#include "host/TempDirectory.h"
#include "pdf/WPDFFile.h"

namespace pympdf {

class WPDFTempFile : public WPDFFile {
 public:
  WPDFTempFile() = default;
  ~WPDFTempFile() override;

  bool CreateUnique();
  void SetDeleteOnDestroy(bool value) { deleteOnDestroy_ = value; }
  bool DeleteOnDestroy() const { return deleteOnDestroy_; }

 private:
  bool deleteOnDestroy_ = true;
  // Keeps the directory alive while the file may still be in it.
  std::shared_ptr<ZuvUtils::TempDirectory> directory_;
};

}  // namespace pympdf
