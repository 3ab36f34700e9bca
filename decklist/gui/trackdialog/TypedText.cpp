// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/trackdialog/TypedText.h"

#include "core/text/QtAnsi.h"
#include "gui/GuiNamespace.h"

namespace decklist::gui {

// Compares the decoded texts, so typing the same characters again also gives back the loaded
// bytes.
std::string TypedAnsi(const QString& shown, const std::string& loadedAnsi) {
  return shown == FromAnsi(loadedAnsi) ? loadedAnsi : ToAnsi(shown);
}

}  // namespace decklist::gui
