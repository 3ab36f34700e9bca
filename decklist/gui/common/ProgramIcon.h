// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's icon: every window's title bar, the tray and the desktop
// entry show it.
#include <QIcon>
#include "gui/GuiNamespace.h"

class QWidget;

namespace decklist::gui {

QIcon ProgramIcon();

// Gives a window of the program its icon, also one that belongs to no
// other window (which would otherwise lend it its own).
void GiveProgramIcon(QWidget& window);

}  // namespace decklist::gui
