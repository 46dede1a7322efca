#pragma once
// The unnamed data files a run is done with, kept for the streams that
// follow: writing over a file's blocks costs far less than giving a new
// file (or a truncated one) new blocks, and the run's many content streams
// each need one in turn. A few are kept, and only while the run lasts.

#include <memory>
#include <vector>

#include "pdf/file/WPDFTempFile.h"

namespace pympdf {

class WPDFTempFilePool {
 public:
  // A file for new data from its start: a kept one, or a new one (which is
  // not sound when no file could be made).
  std::unique_ptr<WPDFTempFile> Take();
  // Keeps a sound unnamed file for the next Take; any other file goes.
  void Give(std::unique_ptr<WPDFTempFile> file);
  void Clear() { kept_.clear(); }

 private:
  static constexpr size_t kKept = 4;
  std::vector<std::unique_ptr<WPDFTempFile>> kept_;
};

}  // namespace pympdf
