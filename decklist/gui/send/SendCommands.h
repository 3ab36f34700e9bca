// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window side of sending music from the computer: each command starts
// its job and returns at once; the one progress window of the batch shows
// meanwhile, and the summary or the reason for refusing follows. Windows
// and jobs belong to `owner` (the main window).
#include <filesystem>
#include <vector>

#include "core/send/SendPlan.h"
#include "core/session/PlayerSession.h"
#include "gui/GuiNamespace.h"

class QWidget;

namespace decklist::gui {
class TFrm_SetTitle;
}

namespace decklist::gui {

// Copies or converts `files` onto the player into list `id`, in order.
void SendFiles(QWidget* owner, PlayerSession& session, ListId id, std::vector<std::filesystem::path> files,
               CopyPrompts& questions);
// Asks for a desktop playlist when `playlist` is empty, then imports it as
// a new list. A playlist whose name cannot name a list is offered under
// that name with the impossible characters replaced, in `nameDialog`, to
// edit (without the dialog the replaced name is taken).
void ImportPlaylist(QWidget* owner, PlayerSession& session, std::filesystem::path playlist, CopyPrompts& questions,
                    TFrm_SetTitle* nameDialog);
// Asks where, then writes list `id` as an .m3u8 file for desktop players.
void ExportList(QWidget* owner, const PlayerSession& session, ListId id);

}  // namespace decklist::gui
