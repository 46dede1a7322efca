#pragma once
// EPS data in the host's numbered temporary files, as a host hands it over:
// each file is made for one test and deleted with the object.

#include <cstdint>
#include <string>
#include <string_view>

#include "host/files/TemporaryFileRegistry.h"

namespace pympdf::testing {

class HostTempFile {
 public:
  explicit HostTempFile(std::string_view bytes) : number_(TMPCreateTmpFile()) {
    if (!TMPAppendTmpFile(number_, bytes.data(), bytes.size())) number_ = 0;
  }
  ~HostTempFile() {
    if (number_ != 0) TMPDeleteTmpFile(number_);
  }
  HostTempFile(const HostTempFile&) = delete;
  HostTempFile& operator=(const HostTempFile&) = delete;

  uint32_t number() const { return number_; }

 private:
  uint32_t number_;
};

// A DOS EPS file: the 30-byte binary header, a fake preview, then the
// PostScript section and a fake metafile after it.
inline std::string DosEps(std::string_view postScript) {
  const std::string preview(64, '\xAB');
  const uint32_t start = 30 + static_cast<uint32_t>(preview.size());
  const auto size = static_cast<uint32_t>(postScript.size());
  std::string file = "\xC5\xD0\xD3\xC6";
  for (uint32_t value : {start, size, start + size, 16u, 30u, 64u}) {
    for (int i = 0; i < 4; ++i) file.push_back(static_cast<char>(value >> (8 * i)));
  }
  file += "\xFF\xFF";  // no checksum
  file += preview;
  file += postScript;
  file += std::string(16, '\xCD');
  return file;
}

}  // namespace pympdf::testing
