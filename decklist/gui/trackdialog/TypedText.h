// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The GBK text to store for what an edit box shows. A box that still shows
// what was loaded gives back the loaded bytes unchanged, so that bytes
// without a Unicode form (shown as "?") survive a save that did not touch
// them; a changed box is converted.
#include <QString>
#include <string>
#include "gui/GuiNamespace.h"

namespace decklist::gui {

std::string TypedAnsi(const QString& shown, const std::string& loadedAnsi);

}  // namespace decklist::gui
