// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keeps other writers away from the player's lists while a command writes
// them: the program's single-instance lock of this user session (Decklist
// holding it may save its lists over anything written now), and the lock
// on the player itself, which another user's or session's Decklist or
// deckctl takes too. Held for the command's life; a writing command refuses
// to run while another holds either.
#include <optional>
#include <string>

#include "core/player/PlayerWriterLock.h"
#include "platform/NamedMutex.h"
#include "app/AppNamespace.h"

namespace decklist::app::deckctl {

class WriterLock {
 public:
  // Fails (CommandError, exit 1) when Decklist or another deckctl of this
  // session runs, or the lock cannot be taken.
  WriterLock();
  // Takes the lock on the player on `drive` as well; fails when another
  // writer holds it.
  void LockPlayer(const std::string& drive);

 private:
  platform::NamedMutex mutex_;
  std::optional<decklist::core::PlayerWriterLock> player_;
};

}  // namespace decklist::app::deckctl
