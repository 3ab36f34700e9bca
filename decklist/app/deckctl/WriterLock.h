// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keeps Decklist away from the player's lists while a command writes them:
// the program's own single-instance lock, held for the command's life.
// Decklist holding it means its lists may be saved over anything written
// now, so a writing command refuses to run.
#include "platform/NamedMutex.h"

namespace deckctl {

class WriterLock {
 public:
  // Fails (CommandError, exit 1) when Decklist runs or the lock cannot be taken.
  WriterLock();

 private:
  platform::NamedMutex mutex_;
};

}  // namespace deckctl
