#pragma once
// Texts of the host application's own resources.

#include <string>

namespace pympdf::ApplicationInfo {

class Resources {
 public:
  // Identifier 1 is the application name; unknown identifiers give "".
  static std::u16string GetString(int identifier);
};

}  // namespace pympdf::ApplicationInfo
