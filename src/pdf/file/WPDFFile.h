#pragma once
// The one file type of the object layer: the output PDF, the temporary data
// files behind streams, and the few input files read line by line. The first
// failure latches an error flag; every later operation then fails without
// touching the file, so a long chain of writers can run on and report the
// failure once at the end.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/files/Stream.h"
#include "pdf/syntax/PrintfFormat.h"

namespace pympdf {

class WPDFFile {
 public:
  // Offsets in the file are 32-bit values throughout the format we write;
  // a file may not grow past this.
  static constexpr uint64_t kMaxFileSize = 0x7FFFFFFF;

  WPDFFile() = default;
  virtual ~WPDFFile();
  WPDFFile(const WPDFFile&) = delete;
  WPDFFile& operator=(const WPDFFile&) = delete;

  bool Create(std::u16string_view path);
  bool OpenForReadWrite(std::u16string_view path);
  bool OpenForRead(std::u16string_view path);
  // Takes a stream opened elsewhere (the output of an export), as Create
  // does; path only names it.
  bool Adopt(std::unique_ptr<ZuvUtils::Stream> stream, std::u16string_view path);

  bool Write(const void* buffer, uint32_t count);
  bool Write(std::string_view text);

  template <typename... Args>
  bool Printf(std::string_view format, const Args&... args) {
    if (!IsOK()) return false;
    const FormatArg list[] = {FormatArg(args)..., FormatArg(0)};
    return WriteFormatted(format, std::span<const FormatArg>(list, sizeof...(Args)));
  }

  // Reads one line, skipping leading CR, LF and FF; the line is returned
  // with a single LF appended and each byte widened to its 8-bit value.
  bool ReadLine(std::u16string& line);
  bool Read(void* buffer, uint64_t count, uint64_t& bytesRead);
  bool Seek(int64_t offset, uint32_t origin);
  bool Rewind();
  bool GetPosition(uint32_t& position);
  bool IsOK() const { return stream_ != nullptr && !errorFlag_; }
  // A file that is there and sound: what every writer asks first.
  static bool IsSound(const WPDFFile* file) { return file != nullptr && file->IsOK(); }
  // Copies this whole file, from its start, to the end of the destination.
  bool CopyTo(WPDFFile* destination);

  // Closes the file and answers whether everything written reached it; a
  // caller that keeps the file must ask, since writes may be buffered.
  bool Close();
  // Pushes buffered writes to the file, which stays open; a failure latches.
  bool Flush();
  // Ends the file at the current position (a reused file may hold more
  // from its earlier use); a failure latches.
  bool Truncate();

  const std::u16string& Path() const { return path_; }
  bool HasFailed() const { return errorFlag_; }
  // Marks the file as failed, for writers whose data could not be produced.
  void LatchError() { errorFlag_ = true; }

 protected:
  // Releases the stream without the latched-error shortcut.
  void ReleaseStream();

 private:
  bool Open(std::unique_ptr<ZuvUtils::Stream> stream, std::u16string_view path);
  bool WriteFormatted(std::string_view format, std::span<const FormatArg> args);

  static constexpr size_t kCopyBlockSize = 1 << 20;

  std::u16string path_;
  bool errorFlag_ = false;
  std::unique_ptr<ZuvUtils::Stream> stream_;
  std::string formatBuffer_;
  std::vector<char> copyBuffer_;  // for copies into this file; made on the first copy
};

}  // namespace pympdf
