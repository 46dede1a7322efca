#pragma once
// The bytes of one file the PDF carries as an attachment, as an embedded-
// file stream. The file is copied whole when the stream is prepared, at the
// start of the export, and the size and dates written with it are those of
// that moment, so a file that changes later cannot contradict its own
// entries. A file that cannot be copied whole, or that is too large for a
// 32-bit /Size, fails the preparation.

#include <cstdint>
#include <string>
#include <string_view>

#include "host/system/DateTime.h"
#include "pdf/object/WPDFStream.h"

namespace pympdf {

class WPDFEmbedFile : public WPDFStream {
 public:
  static constexpr uint64_t kMaxSize = 0x7FFFFFFF;
  static constexpr uint32_t kCopyChunk = 4096;

  WPDFEmbedFile(WPDFFileContext* document, uint32_t objectNumber, std::u16string path);

  // /Type, /Params and the filters; /Length and the data follow from the end.
  bool WriteBody(WPDFFile* file) override;
  bool PrepareData() override;

  const std::u16string& Path() const { return path_; }
  // The last part of the path, after its last "/" or "\": no folder name
  // of the host's leaves the machine.
  std::u16string_view FileName() const;
  uint32_t CopiedSize() const { return copiedSize_; }

 private:
  std::u16string path_;
  uint32_t copiedSize_ = 0;
  ZuvUtils::SystemTime modified_;
  ZuvUtils::SystemTime created_;
};

}  // namespace pympdf
