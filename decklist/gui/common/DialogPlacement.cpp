// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/common/DialogPlacement.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include "gui/GuiNamespace.h"

namespace decklist::gui {

// Chooses the owner's frame or the primary screen as the area, moves the dialog to its centre,
// then runs it; with neither, the dialog is not moved.
int ExecCentred(QDialog& dialog, const QWidget& owner) {
  QRect area;
  if (owner.isVisible()) {
    area = owner.frameGeometry();
  } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    area = screen->availableGeometry();
  }
  if (area.isValid()) {
    // The larger of both sizes, per dimension.
    const QSize size = dialog.frameGeometry().size().expandedTo(dialog.sizeHint());
    dialog.move(area.center() - QPoint(size.width() / 2, size.height() / 2));
  }
  return dialog.exec();
}

}  // namespace decklist::gui
