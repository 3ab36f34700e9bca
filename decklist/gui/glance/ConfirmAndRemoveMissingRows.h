// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command that clears a list of its rows whose file is gone from the
// player ("清除无效条目"): one question naming how many, then the removal
// and the list saved as usual.
#include "core/session/PlayerSession.h"
#include "gui/GuiNamespace.h"

class QWidget;

namespace decklist::gui {

// Looks again at every row's file first, so the count asked about is
// today's. Returns how many rows went: 0 when there were none (the user is
// told), when the user said no, or when the list went meanwhile.
int ConfirmAndRemoveMissingRows(QWidget* owner, PlayerSession& session, ListId id);

}  // namespace decklist::gui
