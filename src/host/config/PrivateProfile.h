#pragma once
// The profile-file functions the settings persistence was written against,
// as a small INI module of our own.
//
// Reading: a missing file, section or key gives the caller's default; an
// empty value reads as "" for strings but gives the default for integers.
// Section and key names match without regard to case. The file is UTF-8
// (a byte-order mark and CR LF line ends are accepted).
//
// Writing replaces a key in place, appends a new key to its section and a
// new section to the end of the file, and keeps every other line as it was.
// The new content goes to a temporary file in the same folder that is then
// renamed over the original, so a crash never leaves half a file and a
// reader never needs a lock. The file is created when missing, its folder
// is not.
//
// Only a regular file that the user may write is rewritten, a file without
// any write permission counting as read-only also for root; a link is
// followed and the file it names is updated, keeping its mode and owner.
// Any other file refuses every write and reads as missing unless it is a
// regular file.
//
// Every write is one read-modify-rename under an advisory lock (flock on
// "<file>.lock" beside the file, which stays there), so processes writing
// the same file at once never lose each other's changes.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pympdf {

std::u16string GetPrivateProfileStringW(std::u16string_view section, std::u16string_view key,
                                        std::u16string_view defaultValue, std::u16string_view path);

// Integers are an optional sign and leading digits ("12ab" reads as 12);
// values beyond the int range are clamped.
int GetPrivateProfileIntW(std::u16string_view section, std::u16string_view key, int defaultValue,
                          std::u16string_view path);

// True when path names a regular file that can be read.
bool IsPrivateProfileReadable(std::u16string_view path);

// The names of every section, in file order, as stored.
std::vector<std::u16string> GetPrivateProfileSectionNamesW(std::u16string_view path);

// Without a key the whole section is deleted, without a value the key,
// every copy of it; deleting what does not exist succeeds without touching
// the file. Names and values that could not be read back as written (line
// breaks, brackets in a section name, "=" in a key, blanks around a name)
// are refused, for deleting too. A value with blanks at either end, or one
// that is itself in double quotes, is written in double quotes, and
// reading takes one enclosing pair of double quotes off, so that every
// value reads back as written.
bool WritePrivateProfileStringW(std::u16string_view section, std::optional<std::u16string_view> key,
                                std::optional<std::u16string_view> value, std::u16string_view path);

// One change as WritePrivateProfileStringW takes it.
struct ProfileChange {
  std::u16string section;
  std::optional<std::u16string> key;
  std::optional<std::u16string> value;
};

// Applies the changes in their order in one rewrite of the file: all of
// them or, when one is refused or the file cannot be written, none.
bool WritePrivateProfileChanges(std::span<const ProfileChange> changes, std::u16string_view path);

}  // namespace pympdf
