#pragma once
// A file specification: how the document names one attached file, with
// the stream that holds the file's bytes, which it owns and writes right
// after itself. The stream takes the object number after the
// specification's and copies the file as soon as it is made, filtered as
// the settings say for text.

#include <cstdint>
#include <memory>
#include <string>

#include "interactive/WPDFEmbedFile.h"
#include "pdf/object/WPDFObject.h"

namespace pympdf {

class WPDFFileSpec : public WPDFObject {
 public:
  WPDFFileSpec(WPDFFileContext* document, std::u16string path, uint32_t objectNumber);

  bool WriteBody(WPDFFile* file) override;
  bool BeginObject(WPDFFile* file) override { return BeginDictionaryObject(file); }
  // The specification's end, then its stream unless the export is
  // linearized; the answer is the specification's alone.
  bool EndObject(WPDFFile* file) override;

  // Whether the whole file is in the stream.
  bool IsCopied() const { return copied_; }
  WPDFEmbedFile& Stream() { return *stream_; }
  const WPDFEmbedFile& Stream() const { return *stream_; }

 private:
  std::unique_ptr<WPDFEmbedFile> stream_;
  bool copied_ = false;
};

}  // namespace pympdf
