#include "support/SettingsTestSupport.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "host/ZuvString.h"

namespace pympdf::testing {

namespace {

std::optional<std::string> Replace(const char* name, const std::filesystem::path& value) {
  std::optional<std::string> previous;
  if (const char* old = std::getenv(name)) previous = old;
  ::setenv(name, value.c_str(), 1);
  return previous;
}

void Restore(const char* name, const std::optional<std::string>& previous) {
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

std::filesystem::path MakeReadOnlyFolder(const ScratchDir& dir, const std::string& name) {
  using std::filesystem::perms;
  std::filesystem::permissions(dir.path(), perms::owner_all | perms::group_read |
                                               perms::group_exec | perms::others_read |
                                               perms::others_exec);
  const std::filesystem::path folder = dir / name;
  std::filesystem::create_directories(folder);
  std::filesystem::permissions(folder, perms::owner_read | perms::owner_exec |
                                           perms::group_read | perms::group_exec |
                                           perms::others_read | perms::others_exec);
  return folder;
}

std::optional<bool> RunUnprivileged(const std::function<bool()>& check) {
  if (::geteuid() != 0) return check();
  const pid_t child = ::fork();
  if (child < 0) return std::nullopt;
  if (child == 0) {
    constexpr uid_t kNobody = 65534;
    if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(2);
    ::_exit(check() ? 0 : 1);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return std::nullopt;
  if (WEXITSTATUS(status) == 2) return std::nullopt;
  return WEXITSTATUS(status) == 0;
}

}  // namespace pympdf::testing
