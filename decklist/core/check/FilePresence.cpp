#include "core/check/FilePresence.h"

#include <sys/stat.h>

#include <cerrno>

namespace decklist::check {

FilePresence LookForFile(const char* nativePath) {
  struct stat info {};
  if (::stat(nativePath, &info) == 0) return S_ISREG(info.st_mode) ? FilePresence::kPresent : FilePresence::kAbsent;
  // ENOTDIR: a file stands where a folder of the path should be.
  return errno == ENOENT || errno == ENOTDIR ? FilePresence::kAbsent : FilePresence::kUnknown;
}

}  // namespace decklist::check
