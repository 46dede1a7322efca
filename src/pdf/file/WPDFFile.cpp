#include "pdf/file/WPDFFile.h"

#include <vector>

#include "host/files/FileStream.h"

namespace pympdf {

WPDFFile::~WPDFFile() { ReleaseStream(); }

void WPDFFile::ReleaseStream() {
  if (stream_) {
    if (!stream_->Release()) errorFlag_ = true;
    stream_.reset();
  }
}

bool WPDFFile::Open(std::unique_ptr<ZuvUtils::Stream> stream, std::u16string_view path) {
  if (stream) {
    stream_ = std::move(stream);
    errorFlag_ = false;
    path_ = path;
  } else {
    errorFlag_ = true;
  }
  return IsOK();
}

bool WPDFFile::Create(std::u16string_view path) {
  if (stream_) return false;
  return Open(ZuvUtils::FileStream::Create(path), path);
}

bool WPDFFile::OpenForReadWrite(std::u16string_view path) {
  if (stream_) return false;
  return Open(ZuvUtils::FileStream::OpenForReadWrite(path), path);
}

bool WPDFFile::OpenForRead(std::u16string_view path) {
  if (stream_) return false;
  return Open(ZuvUtils::FileStream::OpenForRead(path), path);
}

bool WPDFFile::Adopt(std::unique_ptr<ZuvUtils::Stream> stream, std::u16string_view path) {
  if (stream_) return false;
  return Open(std::move(stream), path);
}

bool WPDFFile::Write(const void* buffer, uint32_t count) {
  if (!IsOK() || buffer == nullptr) return false;
  if (stream_->Position() + count > kMaxFileSize || !stream_->Write(buffer, count)) {
    errorFlag_ = true;
    return false;
  }
  return true;
}

bool WPDFFile::Write(std::string_view text) {
  if (text.size() > kMaxFileSize) {
    errorFlag_ = true;
    return false;
  }
  return Write(text.data(), static_cast<uint32_t>(text.size()));
}

bool WPDFFile::WriteFormatted(std::string_view format, std::span<const FormatArg> args) {
  // Reusing the file's own buffer keeps the many small writes free of
  // allocations; a buffer shared between files would be rewritten by an
  // export on another thread while this one writes it.
  formatBuffer_.clear();
  AppendFormatted(formatBuffer_, format, args);
  return Write(formatBuffer_);
}

bool WPDFFile::ReadLine(std::u16string& line) {
  if (!IsOK()) return false;
  line.clear();
  bool started = false;
  for (;;) {
    unsigned char byte;
    size_t got = 0;
    if (!stream_->Read(&byte, 1, got)) {
      errorFlag_ = true;
      return false;
    }
    if (got == 0) break;
    const bool terminator = byte == '\r' || byte == '\n' || byte == '\f';
    if (!started) {
      if (terminator) continue;
      started = true;
    } else if (terminator) {
      break;
    }
    line += static_cast<char16_t>(byte);
  }
  if (!started) return false;
  line += u'\n';
  return true;
}

bool WPDFFile::Read(void* buffer, uint64_t count, uint64_t& bytesRead) {
  if (!IsOK()) return false;
  size_t got = 0;
  if (buffer == nullptr || !stream_->Read(buffer, static_cast<size_t>(count), got)) {
    errorFlag_ = true;
    return false;
  }
  bytesRead = got;
  return true;
}

bool WPDFFile::Seek(int64_t offset, uint32_t origin) {
  if (!IsOK()) return false;
  if (origin > 2 || !stream_->Seek(offset, static_cast<ZuvUtils::SeekOrigin>(origin))) {
    errorFlag_ = true;
    return false;
  }
  return true;
}

bool WPDFFile::Rewind() {
  if (!IsOK()) return false;
  if (!stream_->SeekToBegin()) {
    errorFlag_ = true;
    return false;
  }
  return true;
}

bool WPDFFile::GetPosition(uint32_t& position) {
  if (!IsOK()) return false;
  position = static_cast<uint32_t>(stream_->Position());
  return true;
}

bool WPDFFile::CopyTo(WPDFFile* destination) {
  if (destination == nullptr || !destination->IsOK()) return false;
  // Large blocks, in a buffer the destination keeps for every copy into
  // it: few system calls per stream, and no allocation per stream.
  std::vector<char>& block = destination->copyBuffer_;
  if (block.empty()) block.resize(kCopyBlockSize);
  bool result = Rewind();
  for (;;) {
    uint64_t got = 0;
    if (!Read(block.data(), block.size(), got)) {
      result = false;
      break;
    }
    result &= destination->Write(block.data(), static_cast<uint32_t>(got));
    if (got < block.size()) break;
  }
  // Stream data reaches the output only through this copy: a source that
  // failed must fail the output too, or the run would report success with
  // a broken stream.
  if (!result) destination->LatchError();
  return result;
}

bool WPDFFile::Close() {
  const bool wasSound = IsOK();
  ReleaseStream();
  return wasSound && !errorFlag_;
}

bool WPDFFile::Flush() {
  if (!IsOK()) return false;
  if (!stream_->Flush()) errorFlag_ = true;
  return IsOK();
}

bool WPDFFile::Truncate() {
  if (!IsOK()) return false;
  if (!stream_->Truncate()) errorFlag_ = true;
  return IsOK();
}

}  // namespace pympdf
