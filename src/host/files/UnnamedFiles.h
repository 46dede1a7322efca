#pragma once
// Files made without a name (O_TMPFILE): they exist only while a descriptor
// holds them, so nothing of a run that is killed stays on disk. Where a file
// system has none, callers fall back to named files; tests switch unnamed
// files off to run that fallback on file systems that have them.

#include <sys/types.h>

#include <string>

namespace pympdf::host {

// A new unnamed file in folder, opened with O_TMPFILE and flags (O_RDWR,
// and O_EXCL for one that must never get a name), or -1 with errno set.
int OpenUnnamedFile(const std::string& folder, int flags, mode_t mode);
// Whether OpenUnnamedFile failed because there are no unnamed files there,
// rather than because the folder takes no file at all.
bool LacksUnnamedFiles(int error);
// Gives the name a file opened by OpenUnnamedFile without O_EXCL; false
// with errno set (EEXIST when the name is taken).
bool LinkUnnamedFile(int fd, const std::string& name);

void SetUnnamedFilesForTesting(bool enabled);

}  // namespace pympdf::host
