/*
 * Adds the size of each chunk to the chosen counter and writes it to the file, skipping empty
 * chunks.
 */
#include "pdf/filters/FileStage.h"

#include "pdf/file/WPDFFile.h"

namespace pympdf {

FileStage::FileStage(WPDFFile& file, uint32_t* counted)
    : file_(file), counted_(counted != nullptr ? counted : &ownCount_) {}

bool FileStage::Write(std::span<const uint8_t> data) {
  const auto size = static_cast<uint32_t>(data.size());
  *counted_ += size;
  return size == 0 || file_.Write(data.data(), size);
}

}  // namespace pympdf
