// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the file code takes from a stat: the errno that tells a caller why
// something that is not a regular file was refused (a folder, or a FIFO,
// device or socket, which the program never reads or replaces), and a file's
// identity.
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>

#include "platform/AnsiFile.h"

namespace platform::detail {

inline int NotRegularFileError(mode_t mode) { return S_ISDIR(mode) ? EISDIR : EINVAL; }

inline FileIdentity IdentityOf(const struct stat& st) {
  return {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino), st.st_size,
          int64_t{st.st_mtim.tv_sec} * 1'000'000'000 + st.st_mtim.tv_nsec};
}

}  // namespace platform::detail
