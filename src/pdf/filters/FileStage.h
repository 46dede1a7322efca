#pragma once
// The end of an encoder chain: the bytes go into a file (a stream's data
// file, or the output file behind an encrypted stream's dictionary), and
// the stage counts them, written or not, so that a caller can check the
// length it announced. Finishing has nothing to add; the file stays open.

#include <cstdint>
#include <span>

#include "pdf/filters/EncoderStage.h"

namespace pympdf {

class WPDFFile;

class FileStage : public EncoderStage {
 public:
  // The file must outlive the stage; counted, when given, grows with every
  // write instead of the stage's own count.
  explicit FileStage(WPDFFile& file, uint32_t* counted = nullptr);

  bool Write(std::span<const uint8_t> data) override;
  bool Finish() override { return true; }

  uint32_t Count() const { return *counted_; }

 private:
  WPDFFile& file_;
  uint32_t ownCount_ = 0;
  uint32_t* counted_;
};

}  // namespace pympdf
