#pragma once
// The file an export writes, while it is written: a new file in the
// target's folder that takes the target's place in one step, and only once
// it is complete, so a run that fails or is cancelled leaves the target as
// it was. The new file has no name until then, so a run that is killed
// leaves nothing either; only where the file system has no unnamed files
// is it a named file beside the target. Only a regular file is replaced,
// and only one its user may write;
// the new file keeps the replaced file's permissions, or takes the ones the
// umask gives a new file. Through a symbolic link the file it points to is
// replaced, and the link stays.

#include <memory>
#include <string>
#include <string_view>

#include "host/files/Stream.h"

namespace pympdf::SystemIO {

class ReplacementFile {
 public:
  // Null when the target is not a file that may be replaced (a folder, a
  // pipe, a device, a read-only file, a link to nowhere) or its folder
  // cannot take the new file.
  static std::unique_ptr<ReplacementFile> Begin(std::u16string_view target);
  // Without a commit the new file goes, and the target stays as it was.
  ~ReplacementFile();
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  // A stream that writes the new file from its start; release it before
  // the commit.
  std::unique_ptr<ZuvUtils::Stream> OpenStream() const;
  // Makes the new file durable and puts it in the target's place. False
  // when that could not be done; the target then stays as it was.
  bool Commit();

 private:
  ReplacementFile(int fd, std::string target, std::string temporary)
      : fd_(fd), target_(std::move(target)), temporary_(std::move(temporary)) {}

  int fd_;
  std::string target_;  // the file to replace, links resolved
  std::string temporary_;  // the new file's name beside it; none while unnamed
  bool committed_ = false;
};

}  // namespace pympdf::SystemIO
