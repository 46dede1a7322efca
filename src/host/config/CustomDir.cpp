/*
 * Joins a fixed folder name to the profile directory on each call.
 */
#include "host/config/CustomDir.h"

#include "host/config/UserProfileConfigDir.h"
#include "host/files/SystemIOPath.h"

namespace pympdf {

std::u16string GetCustomDir() {
  return SystemIO::Path::Combine(GetUserProfileConfigDir(), u"custom");
}

}  // namespace pympdf
