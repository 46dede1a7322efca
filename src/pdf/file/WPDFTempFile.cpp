#include "pdf/file/WPDFTempFile.h"

#include "host/files/SystemIOFile.h"

namespace pympdf {

WPDFTempFile::~WPDFTempFile() {
  ReleaseStream();
  if (deleteOnDestroy_ && IsNamed())
    SystemIO::File::Delete(Path());  // a failure here helps no one; the directory sweep follows
}

bool WPDFTempFile::CreateUnique() {
  if (auto unnamed = ZuvUtils::TempDirectory::CreateUnnamedFile())
    return Adopt(std::move(unnamed), u"");
  if (!directory_) directory_ = ZuvUtils::TempDirectory::Acquire();
  const std::u16string name = directory_ ? directory_->CreateUniqueFile() : std::u16string();
  if (name.empty()) {
    LatchError();
    return false;
  }
  return Create(name);
}

bool WPDFTempFile::Park() {
  if (parked_) return true;
  if (!GetPosition(parkedPosition_)) return false;
  // A named file whose data was lost on the way to disk keeps its failed
  // state, so that the object written from it fails.
  if (!(IsNamed() ? Close() : Flush())) return false;
  parked_ = true;
  return true;
}

bool WPDFTempFile::Unpark() {
  if (!parked_) return true;
  if (IsNamed() && !(OpenForReadWrite(Path()) && Seek(parkedPosition_, 0))) return false;
  parked_ = false;
  return IsOK();
}

}  // namespace pympdf
