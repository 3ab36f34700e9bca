// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/deckctl/WriterLock.h"

#include <cstring>
#include <string>

#include "app/deckctl/ExitStatus.h"
#include "app/AppNamespace.h"

namespace decklist::app::deckctl {

// The name decklist/app/main.cpp takes; every writing deckctl takes it too.
WriterLock::WriterLock() : mutex_("Korvex Tunelet") {
  // A lock held by someone else is told apart from one that could not be made: the first message
  // says to wait, the second carries the system's error.
  if (mutex_.AlreadyExists())
    Fail("Decklist, or another deckctl command that writes, is running and holds the player's lists; "
         "close it (Decklist: tray menu 退出) or wait for it, and try again");
  if (mutex_.Failed()) Fail(std::string("cannot take the single-instance lock: ") + std::strerror(mutex_.Error()));
}

void WriterLock::LockPlayer(const std::string& drive) {
  // Built inside the member, so the lock object lives as long as this WriterLock; its state then
  // says whether the lock was really taken.
  player_.emplace(drive);
  switch (player_->state()) {
    case decklist::core::PlayerWriterLock::State::kHeld:
      return;
    case decklist::core::PlayerWriterLock::State::kBusy:
      Fail("another program is writing the lists of the player on " + drive +
           " (Decklist or deckctl, perhaps of another user or session); try again when it is done");
    case decklist::core::PlayerWriterLock::State::kFailed:
      break;
  }
  // kFailed breaks out to here, where the system's error is added.
  Fail("cannot lock the player's list folder on " + drive + ": " + std::strerror(player_->error()));
}

}  // namespace decklist::app::deckctl
