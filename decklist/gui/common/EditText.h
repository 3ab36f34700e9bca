// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include "gui/GuiNamespace.h"

class QLineEdit;

namespace decklist::gui {

// Gives an edit box its text the way a Windows edit box takes it: the start
// shows, and a text too long for the box runs off at its right end.
void SetEditText(QLineEdit& edit, const QString& text);

}  // namespace decklist::gui
