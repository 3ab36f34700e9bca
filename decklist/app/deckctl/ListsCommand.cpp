// SPDX-License-Identifier: GPL-3.0-or-later
// deckctl lists: the player's lists in tab order with their row counts.
#include <iostream>

#include "app/deckctl/Commands.h"
#include "app/deckctl/ExitStatus.h"
#include "app/deckctl/ListOutput.h"
#include "app/AppNamespace.h"

namespace decklist::app::deckctl {

int RunLists(const Invocation& invocation, decklist::core::PlayerSession& session) {
  PrintLists(std::cout, std::cerr, session, invocation.json);
  return kExitFine;
}

}  // namespace decklist::app::deckctl
