// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A mutex named for the user's session, like CreateMutex with a name: the
// first holder creates it, later ones learn that it already exists.
//
// It is a lock file, "<name>.lock" in UserRuntimeFolder(), held with flock:
// no other user can create, open or take it there, and the kernel lets it go
// when its holder's process ends, so a crashed holder leaves no stale lock.
// The file stays when released (removing it would let two holders lock two
// different files). A lock file that is not this user's own regular file (a
// symbolic link, a FIFO, another user's file) is neither followed nor taken:
// the mutex has then Failed, and is neither held nor AlreadyExists.
#include <string_view>

namespace platform {

class NamedMutex {
 public:
  explicit NamedMutex(std::string_view name);
  ~NamedMutex();
  NamedMutex(const NamedMutex&) = delete;
  NamedMutex& operator=(const NamedMutex&) = delete;

  // True when another holder (this or another process) owns the name.
  bool AlreadyExists() const { return alreadyExists_; }
  // True when the mutex could neither be taken nor be found held; Error()
  // tells why (errno: EPERM, ELOOP, EINVAL, ENAMETOOLONG, ...).
  bool Failed() const { return error_ != 0; }
  int Error() const { return error_; }

 private:
  int fd_ = -1;
  bool alreadyExists_ = false;
  int error_ = 0;
};

}  // namespace platform
