/*
 * Gives settings tests a private environment and a way to run checks without root's rights.
 * SettingsHome swaps two environment variables and puts them back on destruction, so it must exist
 * before any settings object that should use its folders. UnprivilegedFolder sets up ownership and
 * modes for the user that RunUnprivileged switches to. LoadStyleWith edits the INI file on disk
 * between a save and a load.
 */
#include "support/SettingsTestSupport.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

#include "host/text/ZuvString.h"
#include "pympdf/IPDFSettings.h"

namespace pympdf::testing {

namespace {

constexpr uid_t kNobody = 65534;

std::optional<std::string> Replace(const char* name, const std::filesystem::path& value) {
  std::optional<std::string> previous;
  // Copied into a string, because setenv may invalidate the pointer that getenv returned.
  if (const char* old = std::getenv(name)) previous = old;
  ::setenv(name, value.c_str(), 1);
  return previous;
}

void Restore(const char* name, const std::optional<std::string>& previous) {
  // A variable that was unset is removed again, not set to an empty string, which programs can
  // tell apart.
  if (previous) ::setenv(name, previous->c_str(), 1);
  else ::unsetenv(name);
}

}  // namespace

SettingsHome::SettingsHome() {
  std::filesystem::create_directories(Home());
  std::filesystem::create_directories(ConfigHome());
  previousHome_ = Replace("HOME", Home());
  previousConfig_ = Replace("XDG_CONFIG_HOME", ConfigHome());
}

SettingsHome::~SettingsHome() {
  Restore("HOME", previousHome_);
  Restore("XDG_CONFIG_HOME", previousConfig_);
}

UnprivilegedFolder::UnprivilegedFolder(FolderAccess access)
    : scratch_(std::filesystem::temp_directory_path()),
      folder_(scratch_ / "folder"),
      access_(access) {
  using std::filesystem::perms;
  const perms everyoneEnters =
      perms::group_read | perms::group_exec | perms::others_read | perms::others_exec;
  // mkdtemp makes a folder only its owner can enter, so the parent must be opened as well or the
  // other user could not reach the folder inside.
  std::filesystem::permissions(scratch_.path(), perms::owner_all | everyoneEnters);
  std::filesystem::create_directory(folder_);
  if (access == FolderAccess::ReadOnly) {
    std::filesystem::permissions(folder_, perms::owner_read | perms::owner_exec | everyoneEnters);
  } else {
    std::filesystem::permissions(folder_, perms::owner_all | everyoneEnters);
    // Only root can give a folder away; for an ordinary user the check runs as the same user, who
    // already owns it.
    if (::geteuid() == 0 && ::chown(folder_.c_str(), kNobody, kNobody) != 0)
      throw std::runtime_error("cannot give " + folder_.string() + " away");
  }
}

// The scratch folder is removed with its contents only when this one can
// be emptied again.
UnprivilegedFolder::~UnprivilegedFolder() {
  std::error_code ignored;
  // This runs before scratch_ is destroyed, and the error code keeps a failure from throwing out
  // of the destructor.
  std::filesystem::permissions(folder_, std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::add, ignored);
}

void UnprivilegedFolder::Stage(const std::string& name, const std::string& bytes) const {
  using std::filesystem::perm_options;
  using std::filesystem::perms;
  // Write permission is lent just for this one file and then withdrawn, so the folder is read-only
  // again when the check runs.
  if (access_ == FolderAccess::ReadOnly)
    std::filesystem::permissions(folder_, perms::owner_write, perm_options::add);
  WriteFileBytes(folder_ / name, bytes);
  if (access_ == FolderAccess::ReadOnly)
    std::filesystem::permissions(folder_, perms::owner_write, perm_options::remove);
}

bool LoadStyleWith(IPDFSettings& settings, const SettingsHome& home, const std::string& key,
                   const std::string& value) {
  constexpr const char16_t* kStyle = u"Test style";
  if (!settings.SaveStyle(kStyle)) return false;
  std::string ini = ReadFileBytes(home.IniFile());
  const size_t at = ini.find(key + "=");
  if (at == std::string::npos) return false;
  // Replaces up to the line break, which stays: "Key=1" with value 7 becomes "Key=7". On a last
  // line without a break, the count is clamped to the end of the text.
  ini.replace(at, ini.find('\n', at) - at, key + "=" + value);
  WriteFileBytes(home.IniFile(), ini);
  return settings.LoadStyle(kStyle);
}

std::optional<bool> RunUnprivileged(const std::function<bool()>& check) {
  if (::geteuid() != 0) return check();
  const pid_t child = ::fork();
  if (child < 0) return std::nullopt;
  if (child == 0) {
    // Groups go first and the user last, since after setuid the process no longer has the right to
    // change the others.
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
      ::_exit(2);
    ::_exit(check() ? 0 : 1);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return std::nullopt;
  // Status 2 is kept for a failed drop of rights, apart from 0 and 1 for the check's answer.
  // Changes the check makes in memory stay in the child.
  if (WEXITSTATUS(status) == 2) return std::nullopt;
  return WEXITSTATUS(status) == 0;
}

}  // namespace pympdf::testing
