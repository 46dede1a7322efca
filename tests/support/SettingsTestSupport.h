#pragma once
// Test environment of the settings: a private home and configuration
// folder, and checks that must run without root's right to write anywhere.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "support/TestFiles.h"

namespace pympdf {
class IPDFSettings;
}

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

enum class FolderAccess { ReadOnly, Writable };

// A fresh folder for checks that RunUnprivileged runs: the user it runs as
// can enter it, and write into it only when it is Writable (as root the
// folder is given to that user). It lies under the system's temporary
// folder, not in the build tree, which may sit where only root can enter.
class UnprivilegedFolder {
 public:
  explicit UnprivilegedFolder(FolderAccess access);
  ~UnprivilegedFolder();
  UnprivilegedFolder(const UnprivilegedFolder&) = delete;
  UnprivilegedFolder& operator=(const UnprivilegedFolder&) = delete;

  // Puts a file in as the test's own user, also into a read-only folder.
  void Stage(const std::string& name, const std::string& bytes) const;

  const std::filesystem::path& path() const { return folder_; }
  std::filesystem::path operator/(const std::string& name) const { return folder_ / name; }

 private:
  ScratchDir scratch_;
  std::filesystem::path folder_;
  FolderAccess access_;
};

// For the settings that have no setter: saves the settings as a style,
// gives one key of that style the value in the INI file under home, and
// loads the style back. False when any step failed.
bool LoadStyleWith(IPDFSettings& settings, const SettingsHome& home, const std::string& key,
                   const std::string& value);

// Runs check as an ordinary user: as root, in a child process that has
// dropped to "nobody". The check's answer, or none when that was impossible.
std::optional<bool> RunUnprivileged(const std::function<bool()>& check);

}  // namespace pympdf::testing
