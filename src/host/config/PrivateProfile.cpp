#include "host/config/PrivateProfile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>

#include "host/files/PosixIO.h"
#include "host/text/ZuvString.h"

namespace pympdf {

namespace {

enum class LineKind { Blank, Comment, Section, Key, Other };

// Lines keep their bytes so that a rewrite leaves every untouched line as
// it was, also when it holds bytes that are not valid UTF-8.
struct Line {
  std::string raw;
  LineKind kind = LineKind::Other;
  std::u16string name;  // section or key name
  std::u16string value;  // key lines only
};

struct Profile {
  std::vector<Line> lines;
  std::string lineEnd = "\n";
  // Kept on a rewrite: without it a second mark at the start of the first
  // line would become the file's mark and change how that line reads.
  bool byteOrderMark = false;
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

// A carriage return left over from a line end ("\r\r\n") is trimmed like a
// blank: otherwise a rewrite that writes the file's own line end would
// change the value read back.
std::string_view Trim(std::string_view text) {
  const auto trimmed = [](char c) { return IsBlank(c) || c == '\r'; };
  while (!text.empty() && trimmed(text.front())) text.remove_prefix(1);
  while (!text.empty() && trimmed(text.back())) text.remove_suffix(1);
  return text;
}

// A value with blanks at either end is written in double quotes, which
// reading takes off again; so is a value that is itself quoted.
bool IsQuoted(std::string_view text) {
  return text.size() >= 2 && text.front() == '"' && text.back() == '"';
}

std::string_view Unquote(std::string_view text) {
  return IsQuoted(text) ? text.substr(1, text.size() - 2) : text;
}

// Case-insensitive matching for the alphabets names are written in; the
// original platform folded case the same way for these letters.
char16_t FoldCase(char16_t c) {
  if (c >= u'A' && c <= u'Z') return c + 0x20;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;  // Latin-1
  if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 0x20;  // Greek
  if (c >= 0x410 && c <= 0x42F) return c + 0x20;  // Cyrillic
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;  // Cyrillic
  return c;
}

bool SameName(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (FoldCase(a[i]) != FoldCase(b[i])) return false;
  }
  return true;
}

Line ParseLine(std::string raw) {
  Line line;
  const std::string_view text = Trim(raw);
  if (text.empty()) {
    line.kind = LineKind::Blank;
  } else if (text.front() == ';' || text.front() == '#') {
    line.kind = LineKind::Comment;
  } else if (text.front() == '[') {
    const size_t close = text.find(']');
    if (close != std::string_view::npos) {
      line.kind = LineKind::Section;
      line.name = ZuvPlatform::FromUtf8(Trim(text.substr(1, close - 1)));
    }
  } else if (const size_t equals = text.find('='); equals != std::string_view::npos) {
    line.kind = LineKind::Key;
    line.name = ZuvPlatform::FromUtf8(Trim(text.substr(0, equals)));
    line.value = ZuvPlatform::FromUtf8(Unquote(Trim(text.substr(equals + 1))));
  }
  line.raw = std::move(raw);
  return line;
}

enum class ReadResult { Read, Missing, Failed };

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Only a regular file is read: a FIFO or a device at the path would block
// the reader or feed it without end. Opens it, or answers why not.
int OpenRegularFile(const std::string& path, ReadResult& result) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    result = errno == ENOENT ? ReadResult::Missing : ReadResult::Failed;
    return -1;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    result = ReadResult::Failed;
    return -1;
  }
  result = ReadResult::Read;
  return fd;
}

ReadResult ReadRegularFile(const std::string& path, std::string& bytes) {
  ReadResult result;
  const int fd = OpenRegularFile(path, result);
  char chunk[8192];
  while (result == ReadResult::Read) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n > 0) bytes.append(chunk, static_cast<size_t>(n));
    else if (n == 0) break;
    else if (errno != EINTR) result = ReadResult::Failed;
  }
  if (fd >= 0) ::close(fd);
  return result;
}

ReadResult ReadProfile(const std::string& path, Profile& profile) {
  std::string bytes;
  if (const ReadResult result = ReadRegularFile(path, bytes); result != ReadResult::Read)
    return result;
  std::string_view rest = bytes;
  profile.byteOrderMark = rest.starts_with(kByteOrderMark);
  if (profile.byteOrderMark) rest.remove_prefix(kByteOrderMark.size());
  bool firstLine = true;
  while (!rest.empty()) {
    const size_t end = rest.find('\n');
    std::string_view text = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    const bool crlf = text.ends_with('\r');
    if (crlf) text.remove_suffix(1);
    if (firstLine && end != std::string_view::npos) profile.lineEnd = crlf ? "\r\n" : "\n";
    firstLine = false;
    profile.lines.push_back(ParseLine(std::string(text)));
  }
  return ReadResult::Read;
}

std::optional<size_t> FindSection(const Profile& profile, std::u16string_view section) {
  for (size_t i = 0; i < profile.lines.size(); ++i) {
    const Line& line = profile.lines[i];
    if (line.kind == LineKind::Section && SameName(line.name, section)) return i;
  }
  return std::nullopt;
}

size_t SectionEnd(const Profile& profile, size_t header) {
  size_t i = header + 1;
  while (i < profile.lines.size() && profile.lines[i].kind != LineKind::Section) ++i;
  return i;
}

std::optional<size_t> FindKey(const Profile& profile, size_t header, std::u16string_view key) {
  const size_t end = SectionEnd(profile, header);
  for (size_t i = header + 1; i < end; ++i) {
    const Line& line = profile.lines[i];
    if (line.kind == LineKind::Key && SameName(line.name, key)) return i;
  }
  return std::nullopt;
}

const Line* FindValue(std::u16string_view section, std::u16string_view key,
                      std::u16string_view path, Profile& profile) {
  if (path.empty() || ReadProfile(ZuvPlatform::ToUtf8(path), profile) != ReadResult::Read)
    return nullptr;
  const auto header = FindSection(profile, section);
  if (!header) return nullptr;
  const auto index = FindKey(profile, *header, key);
  return index ? &profile.lines[*index] : nullptr;
}

bool HasLineBreak(std::u16string_view text) {
  return text.find_first_of(std::u16string_view(u"\r\n\0", 3)) != std::u16string_view::npos;
}

bool IsWritableName(std::u16string_view name, std::u16string_view forbidden) {
  return !name.empty() && !HasLineBreak(name) &&
         name.find_first_of(forbidden) == std::u16string_view::npos && !IsBlank(name.front()) &&
         !IsBlank(name.back());
}

bool IsWritableKey(std::u16string_view key) {
  return IsWritableName(key, u"=") && key.front() != u';' && key.front() != u'#' &&
         key.front() != u'[';
}

std::string KeyLine(std::u16string_view key, std::u16string_view value) {
  std::string text = ZuvPlatform::ToUtf8(value);
  if (Trim(text).size() != text.size() || IsQuoted(text)) text = '"' + text + '"';
  return ZuvPlatform::ToUtf8(key) + "=" + text;
}

bool IsWritableChange(const ProfileChange& change) {
  return IsWritableName(change.section, u"[]") && (!change.key || IsWritableKey(*change.key)) &&
         (!change.value || !HasLineBreak(*change.value));
}

// The file a write replaces, or none when it must not be replaced: not a
// regular file, or one the user may not write. A file without any write
// permission is read-only also for root, who could write it anyway. A link
// is followed, so that the file it names is updated and the link stays.
std::optional<std::string> WriteTarget(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0)
    return errno == ENOENT ? std::optional<std::string>(path) : std::nullopt;
  std::string target = path;
  if (S_ISLNK(info.st_mode)) {
    const std::unique_ptr<char, void (*)(void*)> resolved(::realpath(path.c_str(), nullptr),
                                                          &std::free);
    // A dangling link or a loop of links names no file to update.
    if (!resolved || ::stat(resolved.get(), &info) != 0) return std::nullopt;
    target = resolved.get();
  }
  if (!S_ISREG(info.st_mode) || (info.st_mode & 0222) == 0 ||
      ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
    return std::nullopt;
  return target;
}

// The new content is complete on disk before it takes the file's name, and
// it keeps the file's mode and, where it can, its owner.
bool ReplaceFile(const std::string& path, const Profile& profile) {
  std::string bytes(profile.byteOrderMark ? kByteOrderMark : "");
  for (const Line& line : profile.lines) bytes += line.raw + profile.lineEnd;

  struct stat original {};
  const bool existed = ::stat(path.c_str(), &original) == 0;
  std::string temporary = path + ".XXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return false;
  bool ok = host::WriteAll(fd, bytes) && ::fsync(fd) == 0;
  if (ok && existed) {
    // Only root can give the file back to its owner; anyone else's rewrite
    // becomes theirs, as any file they write would.
    const bool sameOwner = original.st_uid == ::geteuid() && original.st_gid == ::getegid();
    ok = sameOwner || ::fchown(fd, original.st_uid, original.st_gid) == 0 || ::geteuid() != 0;
    ok = ok && ::fchmod(fd, original.st_mode & 07777) == 0;
  }
  ok = ::close(fd) == 0 && ok;
  if (ok) ok = ::rename(temporary.c_str(), path.c_str()) == 0;
  if (!ok) ::unlink(temporary.c_str());
  return ok;
}

// Held for the whole read-modify-rename of one write. The lock file is
// never removed: a process that had opened it before the removal would
// hold a lock nobody else sees.
class ProfileLock {
 public:
  explicit ProfileLock(const std::string& path)
      : fd_(::open((path + ".lock").c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644)) {
    if (fd_ < 0) return;
    while (::flock(fd_, LOCK_EX) != 0) {
      if (errno != EINTR) {
        ::close(fd_);
        fd_ = -1;
        return;
      }
    }
  }
  ~ProfileLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  ProfileLock(const ProfileLock&) = delete;
  ProfileLock& operator=(const ProfileLock&) = delete;
  bool IsHeld() const { return fd_ >= 0; }

 private:
  int fd_;
};

// Applies one change; false when nothing had to change.
bool ApplyChange(Profile& profile, std::u16string_view section,
                 std::optional<std::u16string_view> key, std::optional<std::u16string_view> value) {
  // Deleting takes every copy of the section or key away, also those that
  // reading never sees, so that no older value can come back. One pass
  // keeps the work linear in the size of the file.
  if (!key || !value) {
    std::vector<Line> kept;
    kept.reserve(profile.lines.size());
    bool inSection = false;
    for (Line& line : profile.lines) {
      if (line.kind == LineKind::Section) inSection = SameName(line.name, section);
      const bool removed =
          inSection && (!key || (line.kind == LineKind::Key && SameName(line.name, *key)));
      if (!removed) kept.push_back(std::move(line));
    }
    const bool changed = kept.size() != profile.lines.size();
    profile.lines = std::move(kept);
    return changed;
  }
  const auto header = FindSection(profile, section);
  Line line = ParseLine(KeyLine(*key, *value));
  if (!header) {
    profile.lines.push_back(ParseLine("[" + ZuvPlatform::ToUtf8(section) + "]"));
    profile.lines.push_back(std::move(line));
  } else if (const auto index = FindKey(profile, *header, *key)) {
    profile.lines[*index] = std::move(line);
  } else {
    // After the section's last non-blank line, so the blank lines that
    // separate it from the next section stay where they are.
    size_t at = SectionEnd(profile, *header);
    while (at > *header + 1 && profile.lines[at - 1].kind == LineKind::Blank) --at;
    profile.lines.insert(profile.lines.begin() + static_cast<ptrdiff_t>(at), std::move(line));
  }
  return true;
}

}  // namespace

std::u16string GetPrivateProfileStringW(std::u16string_view section, std::u16string_view key,
                                        std::u16string_view defaultValue,
                                        std::u16string_view path) {
  Profile profile;
  const Line* line = FindValue(section, key, path, profile);
  return line ? line->value : std::u16string(defaultValue);
}

int GetPrivateProfileIntW(std::u16string_view section, std::u16string_view key, int defaultValue,
                          std::u16string_view path) {
  Profile profile;
  const Line* line = FindValue(section, key, path, profile);
  if (!line) return defaultValue;
  // Blanks a quoted value kept are no part of the number.
  std::u16string_view text = line->value;
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  if (text.empty()) return defaultValue;
  bool negative = false;
  if (text.front() == u'-' || text.front() == u'+') {
    negative = text.front() == u'-';
    text.remove_prefix(1);
  }
  long long number = 0;
  for (char16_t c : text) {
    if (c < u'0' || c > u'9') break;
    number = number * 10 + (c - u'0');
    if (number > static_cast<long long>(INT_MAX) + 1) break;
  }
  if (negative) number = -number;
  if (number > INT_MAX) return INT_MAX;
  if (number < INT_MIN) return INT_MIN;
  return static_cast<int>(number);
}

bool IsPrivateProfileReadable(std::u16string_view path) {
  ReadResult result;
  const int fd = OpenRegularFile(ZuvPlatform::ToUtf8(path), result);
  if (fd >= 0) ::close(fd);
  return fd >= 0;
}

std::vector<std::u16string> GetPrivateProfileSectionNamesW(std::u16string_view path) {
  std::vector<std::u16string> names;
  Profile profile;
  if (path.empty() || ReadProfile(ZuvPlatform::ToUtf8(path), profile) != ReadResult::Read)
    return names;
  for (Line& line : profile.lines) {
    if (line.kind == LineKind::Section) names.push_back(std::move(line.name));
  }
  return names;
}

bool WritePrivateProfileStringW(std::u16string_view section, std::optional<std::u16string_view> key,
                                std::optional<std::u16string_view> value,
                                std::u16string_view path) {
  const ProfileChange change{std::u16string(section),
                             key ? std::optional<std::u16string>(*key) : std::nullopt,
                             value ? std::optional<std::u16string>(*value) : std::nullopt};
  return WritePrivateProfileChanges({&change, 1}, path);
}

bool WritePrivateProfileChanges(std::span<const ProfileChange> changes, std::u16string_view path) {
  if (path.empty()) return false;
  // A name the writer refuses may still stand in a file written by hand
  // ("[a[b]"), so deleting under it is refused too rather than reported
  // as done.
  if (!std::all_of(changes.begin(), changes.end(), IsWritableChange)) return false;

  const std::optional<std::string> target = WriteTarget(ZuvPlatform::ToUtf8(path));
  if (!target) return false;
  const ProfileLock lock(*target);
  if (!lock.IsHeld()) return false;
  Profile profile;
  if (ReadProfile(*target, profile) == ReadResult::Failed) return false;
  bool changed = false;
  for (const ProfileChange& change : changes)
    changed |= ApplyChange(profile, change.section, change.key, change.value);
  return !changed || ReplaceFile(*target, profile);
}

}  // namespace pympdf
