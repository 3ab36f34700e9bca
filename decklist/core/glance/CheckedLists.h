// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The player's lists as the check takes them (check::ListRows): from the
// session, or from the playlist files alone without reading a tag, and the
// files of lists that could not be read, skimmed for what they still name.
#include <string>
#include <vector>

#include "core/check/PlayerCheck.h"
#include "core/session/PlayerSession.h"
#include "core/CoreNamespace.h"

namespace decklist::core {

// Each list's rows and what its file names without a row; a list whose
// file could not be read is left for SkimUnreadLists. The list files whose
// names have no GBK form follow, as lists left unread (see
// AddNamelessLists).
std::vector<check::ListRows> ListsOfSession(const PlayerSession& session);

// The same from the playlist files of the player on `drive`, in tab order,
// as the session would load them (the default list is made when missing).
std::vector<check::ListRows> ListsOfFiles(const std::string& drive);

// Adds a list left unread for each list file on `drive` whose name has no
// GBK form: no tab shows it, but what it names counts as listed.
void AddNamelessLists(std::vector<check::ListRows>& lists, const std::string& drive);

// Reads the file of every list left unread: what it still names counts as
// listed, and a file that cannot be read at all leaves its names unknown.
// Touches only files, so it may run off the user-interface thread.
void SkimUnreadLists(std::vector<check::ListRows>& lists, const std::string& drive);

}  // namespace decklist::core
