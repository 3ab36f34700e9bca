// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/player/PlayerWriterLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "core/player/PlayerLayout.h"
#include "platform/DriveTable.h"
#include "core/CoreNamespace.h"

namespace decklist::core {

// Opens the list folder and tries the flock once; the descriptor stays open exactly while the lock
// is held, and the destructor closes it.
PlayerWriterLock::PlayerWriterLock(std::string_view drive) {
  const auto folder = PlayerLayout::ListFolder(drive).ToNativeText();
  if (!folder || folder->empty()) {
    error_ = ENOENT;
    return;
  }
  fd_ = ::open(folder->c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) {
    error_ = errno;
    return;
  }
  if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
    state_ = State::kHeld;
    return;
  }
  // Saved before close, which may change errno. EWOULDBLOCK means the lock is taken elsewhere;
  // other errors count as failures.
  error_ = errno;
  state_ = error_ == EWOULDBLOCK ? State::kBusy : State::kFailed;
  ::close(fd_);
  fd_ = -1;
}

PlayerWriterLock::~PlayerWriterLock() {
  if (fd_ >= 0) ::close(fd_);  // closing the only descriptor releases the flock
}

}  // namespace decklist::core
