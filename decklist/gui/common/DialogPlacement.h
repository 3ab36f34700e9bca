// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "gui/GuiNamespace.h"
// Where a dialog that is shown again and again appears: centred on its
// owner every time. Left to itself, a hidden dialog shown again comes back
// where the window manager last put its frame, a frame's height lower each
// time.
class QDialog;
class QWidget;

namespace decklist::gui {

// Centres `dialog` on `owner` (on the screen when the owner is hidden),
// then runs it modally; returns its result.
int ExecCentred(QDialog& dialog, const QWidget& owner);

}  // namespace decklist::gui
