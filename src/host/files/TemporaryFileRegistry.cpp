/*
 * Hands out numbers for temporary files and keeps the path behind each, so that callers hold a
 * number and not a path. Create makes a file and records its path, Open looks the path up for a
 * new stream, and Delete drops file and record. One mutex guards what they share: the paths, the
 * directory and the last number. The TMP functions reach the single registry through Instance.
 */
#include "host/files/TemporaryFileRegistry.h"

#include "host/files/FileStream.h"
#include "host/files/SystemIOFile.h"
#include "host/files/TempDirectory.h"

namespace pympdf::ZuvUtils {

TemporaryFileRegistry& TemporaryFileRegistry::Instance() {
  static TemporaryFileRegistry registry;
  return registry;
}

uint32_t TemporaryFileRegistry::Create() {
  std::lock_guard lock(mutex_);
  // The count does not wrap round to 0, which names no file; after UINT32_MAX each creation fails.
  if (lastNumber_ == UINT32_MAX) return 0;
  if (directory_ == nullptr) directory_ = TempDirectory::Acquire();
  if (directory_ == nullptr) return 0;
  std::u16string path = directory_->CreateUniqueFile();
  if (path.empty()) return 0;
  // The number advances only once the file exists, so a failed creation uses none up.
  paths_.emplace(++lastNumber_, std::move(path));
  return lastNumber_;
}

std::unique_ptr<Stream> TemporaryFileRegistry::Open(uint32_t number, bool writable) const {
  std::lock_guard lock(mutex_);
  const auto found = paths_.find(number);
  if (found == paths_.end()) return nullptr;
  return writable ? FileStream::OpenForReadWrite(found->second)
                  : FileStream::OpenForRead(found->second);
}

bool TemporaryFileRegistry::Delete(uint32_t number) {
  std::lock_guard lock(mutex_);
  const auto found = paths_.find(number);
  if (found == paths_.end()) return false;
  SystemIO::File::Delete(found->second);
  paths_.erase(found);
  // The directory goes once no file of the registry needs it.
  if (paths_.empty()) directory_.reset();
  return true;
}

}  // namespace pympdf::ZuvUtils

namespace pympdf {

uint32_t TMPCreateTmpFile() { return ZuvUtils::TemporaryFileRegistry::Instance().Create(); }

std::unique_ptr<ZuvUtils::Stream> TMPOpenTmpFile(uint32_t number) {
  return ZuvUtils::TemporaryFileRegistry::Instance().Open(number, false);
}

bool TMPAppendTmpFile(uint32_t number, const void* data, size_t size) {
  auto stream = ZuvUtils::TemporaryFileRegistry::Instance().Open(number, true);
  if (stream == nullptr || !stream->Seek(0, ZuvUtils::SeekOrigin::End)) return false;
  // A size of 0 succeeds whatever data is; otherwise null data counts as a failed write.
  const bool written = size == 0 || (data != nullptr && stream->Write(data, size));
  // Release stands first so that it also runs after a failed write.
  return stream->Release() && written;
}

bool TMPDeleteTmpFile(uint32_t number) {
  return ZuvUtils::TemporaryFileRegistry::Instance().Delete(number);
}

}  // namespace pympdf
