/*
 * Reuses returned files, latest first, before creating new ones; a reused file is rewound but not
 * shortened, so old bytes may follow the new data.
 */
#include "pdf/file/WPDFTempFilePool.h"

namespace pympdf {

std::unique_ptr<WPDFTempFile> WPDFTempFilePool::Take() {
  while (!kept_.empty()) {
    std::unique_ptr<WPDFTempFile> file = std::move(kept_.back());
    kept_.pop_back();
    // A file that can't be rewound is dropped and the next one tried.
    if (file->Rewind()) return file;
  }
  auto file = std::make_unique<WPDFTempFile>();
  file->CreateUnique();
  return file;
}

void WPDFTempFilePool::Give(std::unique_ptr<WPDFTempFile> file) {
  if (file && file->IsOK() && !file->IsNamed() && !file->IsParked() && kept_.size() < kKept)
    kept_.push_back(std::move(file));
}

}  // namespace pympdf
