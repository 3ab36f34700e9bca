// SPDX-License-Identifier: GPL-3.0-or-later
// deckctl show LIST: a list's rows.
#include <iostream>

#include "app/deckctl/Commands.h"
#include "app/deckctl/ExitStatus.h"
#include "app/deckctl/ListOutput.h"
#include "app/deckctl/PlayerAccess.h"
#include "app/AppNamespace.h"

namespace decklist::app::deckctl {

// Finds the list by its name, checks that its rows are the file's, and prints them to standard
// output; an unknown name or an unreadable file throws before any row is printed.
int RunShow(const Invocation& invocation, decklist::core::PlayerSession& session) {
  const decklist::core::ListId id = RequireList(session, invocation.operands.at(0));
  RequireReadable(session, id);
  PrintRows(std::cout, session, id, invocation.json);
  return kExitFine;
}

}  // namespace decklist::app::deckctl
