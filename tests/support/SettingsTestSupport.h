#pragma once
// Test environment of the settings: a private home and configuration
// folder, and checks that must run without root's right to write anywhere.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "support/TestFiles.h"

namespace pympdf::testing {

// Points HOME and XDG_CONFIG_HOME at fresh folders for the object's life,
// so that no test reads or writes the real user's files.
class SettingsHome {
 public:
  SettingsHome();
  ~SettingsHome();
  SettingsHome(const SettingsHome&) = delete;
  SettingsHome& operator=(const SettingsHome&) = delete;

  const ScratchDir& scratch() const { return scratch_; }
  std::filesystem::path Home() const { return scratch_ / "home"; }
  std::filesystem::path ConfigHome() const { return scratch_ / "config"; }
  std::filesystem::path IniFile() const { return ConfigHome() / "pympdf" / "talvopdf.ini"; }

 private:
  ScratchDir scratch_;
  std::optional<std::string> previousHome_;
  std::optional<std::string> previousConfig_;
};

// A folder inside dir that an ordinary user cannot write into; dir itself
// is opened to everyone so that such a user can reach it.
std::filesystem::path MakeReadOnlyFolder(const ScratchDir& dir, const std::string& name);

// Runs check as an ordinary user: as root, in a child process that has
// dropped to "nobody". The check's answer, or none when that was impossible.
std::optional<bool> RunUnprivileged(const std::function<bool()>& check);


}  // namespace pympdf::testing
