// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window side of sending music from the computer: each command starts
// its job and returns at once; the one progress window of the batch shows
// meanwhile, and the summary or the reason for refusing follows. Windows
// and jobs belong to `owner` (the main window).
#include <filesystem>
#include <optional>
#include <vector>

#include "core/send/AddJob.h"
#include "core/session/PlayerSession.h"
#include "gui/GuiNamespace.h"

class QWidget;

namespace decklist::gui {
class TFrm_SetTitle;
}

namespace decklist::gui {

// Adds `files` to list `id` by the session's one road (AddFiles), asking
// through `questions` and, for an import whose playlist's name cannot name a
// list, `nameDialog` (without it the replaced name is taken). A road that
// ends at once (each file added, a batch that refused to start) has its
// failures told in boxes and its result returned; a batch or an import runs
// on with its progress window and shows its summary when it ends (nullopt).
std::optional<send::AddResult> AddToList(QWidget* owner, PlayerSession& session, ListId id,
                                         std::vector<send::FileToAdd> files, send::AddOrigin origin,
                                         CopyPrompts& questions, TFrm_SetTitle* nameDialog = nullptr);
// Copies or converts `files` onto the player into list `id`, in order, as one batch.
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
