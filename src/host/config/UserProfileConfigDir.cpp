#include "host/config/UserProfileConfigDir.h"

#include <sys/stat.h>

#include "host/config/XdgFolders.h"
#include "host/text/ZuvString.h"

namespace pympdf {

namespace {

// Every missing folder of the chain is made private to the user.
void MakeFolders(const std::string& path) {
  for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    const std::string part = path.substr(0, slash);
    ::mkdir(part.c_str(), 0700);
    if (slash == std::string::npos) break;
  }
}

}  // namespace

std::u16string GetUserProfileConfigDir() {
  const std::string folder = ZuvPlatform::GetConfigHome() + "/pympdf";
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0) MakeFolders(folder);
  return ZuvPlatform::FromUtf8(folder);
}

}  // namespace pympdf
