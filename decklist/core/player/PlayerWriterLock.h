// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The lock that keeps two writers off one player's lists: an exclusive
// flock on the player's own list folder, so that it holds across users,
// sessions and sudo alike and leaves no file on the player. It goes with
// the process (or the player), so a killed writer never leaves it held.
#include <string_view>
#include "core/CoreNamespace.h"

namespace decklist::core {

class PlayerWriterLock {
 public:
  enum class State {
    kHeld,
    kBusy,    // another process holds it
    kFailed,  // the list folder cannot be opened or locked: error() says why
  };

  // Tries once, without waiting, on the player on `drive` ("T:").
  explicit PlayerWriterLock(std::string_view drive);
  ~PlayerWriterLock();
  PlayerWriterLock(const PlayerWriterLock&) = delete;
  PlayerWriterLock& operator=(const PlayerWriterLock&) = delete;

  State state() const { return state_; }
  int error() const { return error_; }

 private:
  int fd_ = -1;
  State state_ = State::kFailed;
  int error_ = 0;
};

}  // namespace decklist::core
