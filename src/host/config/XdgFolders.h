#pragma once
// The user's folders as the freedesktop.org base-directory rules name them,
// as native (UTF-8) paths.

#include <string>

namespace pympdf::ZuvPlatform {

// $HOME, or the password database's home folder when HOME is unset or empty.
std::string GetHomeFolder();

// $XDG_CONFIG_HOME when it is an absolute path, else $HOME/.config.
std::string GetConfigHome();

}  // namespace pympdf::ZuvPlatform
