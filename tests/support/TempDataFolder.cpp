/*
 * Redirects temporary data by setting TMPDIR and the library's unnamed-file switch together, and
 * undoes both on destruction. Both are process-wide, so objects of this class should not overlap.
 */
#include "support/TempDataFolder.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include "host/files/UnnamedFiles.h"

namespace pympdf::testing {

// The probe file never gets a name, so closing it leaves nothing behind in the folder.
bool HasUnnamedFiles(const std::filesystem::path& folder) {
  // The file system itself, whatever the library has been switched to.
  const int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_EXCL | O_CLOEXEC, 0600);
  if (fd >= 0) ::close(fd);
  return fd >= 0;
}

TempDataFolder::TempDataFolder(TempFiles files) {
  if (const char* tmp = std::getenv("TMPDIR")) previous_ = tmp;
  ::setenv("TMPDIR", path().c_str(), 1);
  host::SetUnnamedFilesForTesting(files == TempFiles::Unnamed);
}

TempDataFolder::~TempDataFolder() {
  // Goes back to unnamed files whatever the switch was before, as the earlier value is not
  // recorded.
  host::SetUnnamedFilesForTesting(true);
  if (previous_) ::setenv("TMPDIR", previous_->c_str(), 1);
  else ::unsetenv("TMPDIR");
}

size_t TempDataFolder::FileCount() const {
  size_t count = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(path()))
    count += entry.is_regular_file() ? 1 : 0;
  return count;
}

}  // namespace pympdf::testing
