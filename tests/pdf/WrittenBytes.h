#pragma once
// Runs a writer on a fresh output file and answers the bytes it wrote.

#include <string>

#include "pdf/WPDFFile.h"
#include "support/TestFiles.h"

namespace pympdf::testing {

template <typename Writer>
std::string WrittenBytes(Writer&& write, bool* result = nullptr) {
  ScratchDir dir;
  std::string bytes;
  {
    WPDFFile file;
    if (!file.Create(dir.Wide("out.bin"))) return "<file not created>";
    const bool ok = write(&file);
    if (result != nullptr) *result = ok;
    if (!file.Close()) return "<file not closed>";
  }
  return ReadFileBytes(dir / "out.bin");
}

}  // namespace pympdf::testing
