/*
 * Copies a file from disk into an embedded-file stream and describes it with its size and dates.
 * PrepareData does all the disk work and records size and dates; WriteBody uses those records and
 * does not look at the file again, so preparation has to succeed first.
 */
#include "interactive/WPDFEmbedFile.h"

#include <vector>

#include "host/files/SystemIOFile.h"
#include "pdf/file/WPDFFile.h"
#include "pdf/object/WPDFDictionaryWriter.h"
#include "pdf/syntax/PrintfFormat.h"
#include "pdf/syntax/WPDFString.h"

namespace pympdf {

namespace {

// A universal time as a PDF date of that zone.
std::string PdfDate(const ZuvUtils::SystemTime& t) {
  // The zero padding keeps each part at its fixed width, so month 3 becomes 03.
  return FormatText("D:%04d%02d%02d%02d%02d%02dZ", t.year, t.month, t.day, t.hour, t.minute,
                    t.second);
}

}  // namespace

WPDFEmbedFile::WPDFEmbedFile(WPDFFileContext* document, uint32_t objectNumber, std::u16string path)
    : WPDFStream(document, objectNumber, 0, "WPDFEmbedFile"), path_(std::move(path)) {}

std::u16string_view WPDFEmbedFile::FileName() const {
  // Either separator counts, so a/b\c.txt gives c.txt, and a path that ends in a separator gives
  // an empty name. The view points into path_ and is valid as long as that string is.
  const size_t slash = path_.find_last_of(u"/\\");
  return slash == std::u16string::npos ? std::u16string_view(path_)
                                       : std::u16string_view(path_).substr(slash + 1);
}

bool WPDFEmbedFile::PrepareData() {
  bool ok = WPDFStream::PrepareData();
  SystemIO::File::Status status;
  // An oversized file is refused here, before it is opened or a byte is copied.
  if (!SystemIO::File::GetStatus(path_, status) || status.size > kMaxSize) return false;
  modified_ = ZuvUtils::DateTime::FromUnixSeconds(status.lastWriteTime);
  created_ = ZuvUtils::DateTime::FromUnixSeconds(status.creationTime);

  WPDFFile input;
  if (!input.OpenForRead(path_)) return false;
  std::vector<uint8_t> chunk(kCopyChunk);
  uint64_t total = 0;
  // A read shorter than the chunk marks the end. A file of 10000 bytes takes reads of 4096, 4096
  // and 1808, while one of 8192 needs a third, empty read.
  for (;;) {
    uint64_t got = 0;
    if (!input.Read(chunk.data(), chunk.size(), got)) return false;
    total += got;
    // A file that grew past the limit since it was looked at.
    if (total > kMaxSize) return false;
    if (got > 0) ok &= Write(chunk.data(), static_cast<uint32_t>(got));
    if (got < chunk.size()) break;
  }
  // Set once the whole file has been read, so an early return leaves the size as it was. The cast
  // loses nothing because total is at most kMaxSize.
  copiedSize_ = static_cast<uint32_t>(total);
  return ok;
}

bool WPDFEmbedFile::WriteBody(WPDFFile* file) {
  if (!WPDFFile::IsSound(file)) return false;
  WPDFString date(Document(), ObjectNumber(), Generation());
  WPDFDictionaryWriter dictionary(file);
  dictionary.Entry("/Type", "/EmbeddedFile");
  dictionary.Entry("/Params", [&](WPDFFile* f) {
    WPDFDictionaryWriter params(f);
    // This is the number of bytes read from the file, before any filter of the stream.
    params.Open().Integer("/Size", copiedSize_);
    date.SetBytes(PdfDate(modified_));
    params.String("/ModDate", date);
    date.SetBytes(PdfDate(created_));
    params.String("/CreationDate", date);
    return params.Close();
  });
  return dictionary.Result() & WPDFStream::WriteBody(file);
}

}  // namespace pympdf
