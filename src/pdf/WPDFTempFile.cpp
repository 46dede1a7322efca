#include "pdf/WPDFTempFile.h"

#include "host/SystemIOFile.h"

namespace pympdf {

WPDFTempFile::~WPDFTempFile() {
  ReleaseStream();
  if (deleteOnDestroy_ && !Path().empty())
    SystemIO::File::Delete(Path());  // a failure here helps no one; the directory sweep follows
}

bool WPDFTempFile::CreateUnique() {
  if (!directory_) directory_ = ZuvUtils::TempDirectory::Acquire();
  const std::u16string name = directory_ ? directory_->CreateUniqueFile() : std::u16string();
  if (name.empty()) {
    LatchError();
    return false;
  }
  return Create(name);
}

}  // namespace pympdf
