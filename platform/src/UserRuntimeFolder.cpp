// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/UserRuntimeFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "UserRuntimeFolderChecks.h"

namespace platform {
namespace detail {

// Chooses a per-user folder for runtime files: the one the environment names, or else one with the
// user id in its name under /tmp. Both must pass the same check for type, owner and mode before
// they are returned. Any group or other permission bit fails it: for mode 0750, 0750 & 077 leaves
// 050.
bool IsPrivateFolder(const std::filesystem::path& folder) {
  struct stat st {};
  if (::lstat(folder.c_str(), &st) != 0) return false;
  if (!S_ISDIR(st.st_mode)) {
    errno = ENOTDIR;
    return false;
  }
  if (st.st_uid != ::geteuid() || (st.st_mode & 077) != 0) {
    errno = EPERM;
    return false;
  }
  return true;
}

std::optional<std::filesystem::path> PrivateFolderIn(const std::filesystem::path& parent) {
  const auto folder = parent / ("decklist-" + std::to_string(::geteuid()));
  // An existing one is checked like a new one: in a shared /tmp another user
  // may have made it first.
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return std::nullopt;
  if (!IsPrivateFolder(folder)) return std::nullopt;
  return folder;
}

std::optional<std::filesystem::path> UserRuntimeFolderFrom(const char* xdgRuntimeDir,
                                                           const std::filesystem::path& fallbackParent) {
  // An unset, relative or non-private value is not an error; it just leads to the fallback folder.
  if (xdgRuntimeDir != nullptr && xdgRuntimeDir[0] == '/' && IsPrivateFolder(xdgRuntimeDir))
    return std::filesystem::path(xdgRuntimeDir);
  return PrivateFolderIn(fallbackParent);
}

}  // namespace detail

std::optional<std::filesystem::path> UserRuntimeFolder() {
  return detail::UserRuntimeFolderFrom(std::getenv("XDG_RUNTIME_DIR"), "/tmp");
}

}  // namespace platform
