#pragma once
// The folder of the user's own configuration files.

#include <string>

namespace pympdf {

// $XDG_CONFIG_HOME/pympdf (or $HOME/.config/pympdf), made with mode 0700
// when missing. The path is answered also when it could not be made: the
// first write into it then fails.
std::u16string GetUserProfileConfigDir();

}  // namespace pympdf
