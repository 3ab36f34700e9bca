// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The commands, each on a session whose lists are loaded or (check) on the
// player's drive; each returns the exit status or throws CommandError.
#include <string>

#include "app/deckctl/Invocation.h"
#include "core/session/PlayerSession.h"
#include "app/AppNamespace.h"

namespace decklist::app::deckctl {

int RunLists(const Invocation& invocation, decklist::core::PlayerSession& session);
int RunShow(const Invocation& invocation, decklist::core::PlayerSession& session);
int RunAdd(const Invocation& invocation, decklist::core::PlayerSession& session);
int RunImport(const Invocation& invocation, decklist::core::PlayerSession& session);
int RunRemove(const Invocation& invocation, decklist::core::PlayerSession& session);
int RunMove(const Invocation& invocation, decklist::core::PlayerSession& session);
int RunSort(const Invocation& invocation, decklist::core::PlayerSession& session);
int RunLyrics(const Invocation& invocation, decklist::core::PlayerSession& session);
int RunExport(const Invocation& invocation, decklist::core::PlayerSession& session);
int RunCheck(const Invocation& invocation, const std::string& drive);
int RunEject(const Invocation& invocation, const std::string& drive);

}  // namespace decklist::app::deckctl
