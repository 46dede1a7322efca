#pragma once
// A CFF INDEX: a count, an offset size, the offsets and the entries' data.
// The offset size is the smallest of 1, 2 and 4 bytes that holds the last
// offset; three-byte offsets are not used. An INDEX without entries is the
// two bytes of its count.
//
// WPDFCFFCharstrings is the CharStrings INDEX. Its charstrings are appended
// one by one to a temporary file as they are made, so that a large face is
// never held whole in memory; its entries keep only their lengths, and its
// data is the file copied in. A file that lost a write fails the INDEX, so
// a truncated program is never written as if it were whole.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "fonts/WPDFCFFObject.h"

namespace pympdf {

class WPDFTempFile;

class WPDFCFFIndex : public WPDFCFFObject {
 public:
  uint32_t GetSize() override;
  bool Write(CFFOutput& out) override;
  virtual bool WriteData(CFFOutput& out);
  virtual uint32_t DataSize();

  uint32_t OffsetSize();
  // Not owned: the program's build list owns every piece.
  std::vector<WPDFCFFObject*> entries;
};

class WPDFCFFCharstrings : public WPDFCFFIndex {
 public:
  WPDFCFFCharstrings();
  ~WPDFCFFCharstrings() override;

  // Makes the charstring file; false when it cannot be made.
  bool OpenFile();
  // Appends one charstring to the file and an entry for it.
  bool Append(std::span<const uint8_t> charstring);
  // The file, for a test that makes it fail.
  WPDFTempFile* File() { return file_.get(); }

  bool WriteData(CFFOutput& out) override;
  uint32_t DataSize() override { return dataSize_; }

 private:
  std::unique_ptr<WPDFTempFile> file_;
  std::vector<std::unique_ptr<WPDFCFFCharstring>> charstrings_;
  uint32_t dataSize_ = 0;
};

}  // namespace pympdf
