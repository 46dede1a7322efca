#pragma once
// Localized texts of the host framework, by resource identifier.

#include <string>
#include <string_view>

namespace pympdf::Framework {

class Resources {
 public:
  // The English text of the identifier; "" for an unknown one.
  static std::u16string GetString(std::u16string_view identifier);
};

}  // namespace pympdf::Framework
