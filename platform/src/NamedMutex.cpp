// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/NamedMutex.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>

#include "platform/UserRuntimeFolder.h"
#include "ScopedDescriptor.h"

namespace platform {
namespace {

// The lock file's name: letters, digits, "-" and "_" as they are, every
// other byte as %XX, so that distinct names never share a file and none
// holds a separator. nullopt when it would be too long for a file name.
std::optional<std::string> LockFileName(std::string_view name) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  static constexpr std::string_view kSuffix = ".lock";
  std::string file;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
                       byte == '-' || byte == '_';
    if (plain) {
      file += c;
    } else {
      file += '%';
      file += kHex[byte >> 4];
      file += kHex[byte & 0x0F];
    }
    if (file.size() + kSuffix.size() > NAME_MAX) return std::nullopt;
  }
  return file + std::string(kSuffix);
}

}  // namespace

NamedMutex::NamedMutex(std::string_view name) {
  const auto folder = UserRuntimeFolder();
  if (!folder) {
    error_ = errno != 0 ? errno : EPERM;
    return;
  }
  const auto file = LockFileName(name);
  if (!file) {
    error_ = ENAMETOOLONG;
    return;
  }
  // O_NOFOLLOW: a link in the lock file's place is not followed (ELOOP);
  // O_NONBLOCK: a FIFO there is not waited on.
  const auto path = *folder / *file;
  detail::ScopedDescriptor lock(::open(path.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600));
  struct stat st {};
  if (!lock.IsOpen() || ::fstat(lock.Get(), &st) != 0) {
    error_ = errno;
    return;
  }
  if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
    error_ = S_ISREG(st.st_mode) ? EPERM : EINVAL;
    return;
  }
  // Ours, but left open to others by an older copy or by hand.
  if ((st.st_mode & 077) != 0 && ::fchmod(lock.Get(), 0600) != 0) {
    error_ = errno;
    return;
  }
  if (::flock(lock.Get(), LOCK_EX | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK)
      alreadyExists_ = true;
    else
      error_ = errno;
    return;
  }
  fd_ = lock.Release();
}

NamedMutex::~NamedMutex() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace platform
