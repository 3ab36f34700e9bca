// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/common/ProgramIcon.h"

#include <QWidget>
#include "gui/GuiNamespace.h"

// The icon is compiled in from resources/decklist.qrc; naming its loader
// here keeps it linked from the static library.
static void LoadResources() { Q_INIT_RESOURCE(decklist); }

namespace decklist::gui {

QIcon ProgramIcon() {
  static const bool loaded = (LoadResources(), true);
  (void)loaded;
  return QIcon(QStringLiteral(":/decklist.png"));
}

void GiveProgramIcon(QWidget& window) { window.setWindowIcon(ProgramIcon()); }

}  // namespace decklist::gui
