// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/deckctl/WriterLock.h"

#include <cstring>
#include <string>

#include "app/deckctl/ExitStatus.h"

namespace deckctl {

// The name decklist/app/main.cpp takes.
WriterLock::WriterLock() : mutex_("Korvex Tunelet") {
  if (mutex_.AlreadyExists())
    Fail("Decklist is running and holds the player's lists; close it (tray menu 退出) and try again");
  if (mutex_.Failed()) Fail(std::string("cannot take the single-instance lock: ") + std::strerror(mutex_.Error()));
}

}  // namespace deckctl
