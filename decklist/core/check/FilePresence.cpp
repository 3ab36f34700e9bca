// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/check/FilePresence.h"

#include <sys/stat.h>

#include <cerrno>
#include "core/CoreNamespace.h"

namespace decklist::core::check {

FilePresence LookForFile(const char* nativePath) {
  struct stat info {};
  if (::stat(nativePath, &info) == 0) return FilePresence::kPresent;
  // ENOTDIR: a file stands where a folder of the path should be.
  if (errno == ENOENT || errno == ENOTDIR) return FilePresence::kAbsent;
  // A link at the path itself that loops leads to no file; a loop in a
  // folder on the way (lstat fails too) is a path that cannot be looked at.
  if (errno == ELOOP && ::lstat(nativePath, &info) == 0 && S_ISLNK(info.st_mode)) return FilePresence::kAbsent;
  return FilePresence::kUnknown;
}

}  // namespace decklist::core::check
