// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one decision of how files reach a list, made by PlayerSession::AddFiles
// once per add: a lone desktop playlist dropped on a list (or given to the
// import) becomes a new list; a batch holding any file the player cannot
// play, one whose name the player cannot hold, or two different files of
// one name (the batch gives the second a free name), is sent as one batch
// (converted and copied, with progress and a summary that tells of every
// name changed), as is every batch of deckctl add; otherwise each file is
// added in turn (copied into Music unless it is on the player already).
#include <vector>

#include "core/send/AddRequest.h"
#include "core/CoreNamespace.h"

namespace decklist::core::send {

AddRoute ChooseAddRoute(const std::vector<FileToAdd>& files, AddOrigin origin);

}  // namespace decklist::core::send
