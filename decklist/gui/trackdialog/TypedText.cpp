// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/trackdialog/TypedText.h"

#include "core/text/QtAnsi.h"

namespace decklist {

std::string TypedAnsi(const QString& shown, const std::string& loadedAnsi) {
  return shown == FromAnsi(loadedAnsi) ? loadedAnsi : ToAnsi(shown);
}

}  // namespace decklist
