// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "gui/GuiNamespace.h"
// Qt's own file dialog as the program shows it: the type of each entry and
// its date in the interface's language (Chinese unless English was chosen),
// whatever the system's locale, and the columns of the detail view as wide
// as what they hold.
class QFileDialog;

namespace decklist::gui {

// Call once, after the dialog's options are set and before it first shows.
void UseChineseListing(QFileDialog& dialog);

}  // namespace decklist::gui
