// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/main/MainWindowArt.h"

#include <QCoreApplication>
#include <QLinearGradient>
#include <QPainter>
#include "gui/GuiNamespace.h"

namespace decklist::gui {

// Each function paints a new pixmap with its own painter and returns it, so calls share no state.
// The banner and the footer cover the whole size asked for with a gradient before drawing on it,
// while the tab image sets the program icon on a fixed transparent canvas.
QPixmap DrawBanner(int width, int height) {
  QPixmap picture(width, height);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  QLinearGradient band(0, 0, width, 0);
  band.setColorAt(0, QColor(0x1F, 0x4E, 0x8C));
  band.setColorAt(1, QColor(0x5A, 0x9B, 0xE0));
  painter.fillRect(picture.rect(), band);
  // The logo keeps 12 pixels free above and below: height 90 gives 66, which puts the name at x 96
  // and the line under it at 98.
  const int logo = height - 24;
  painter.drawPixmap(18, 12, ProgramIcon().pixmap(logo, logo));
  painter.setPen(Qt::white);
  QFont name = painter.font();
  name.setPixelSize(28);
  name.setBold(true);
  painter.setFont(name);
  painter.drawText(QRect(30 + logo, 8, width, height / 2 + 4), Qt::AlignLeft | Qt::AlignBottom,
                   QStringLiteral("Korvex Tunelet"));
  QFont line = painter.font();
  line.setPixelSize(15);
  line.setBold(false);
  painter.setFont(line);
  // At height 90 the name's box ends at y 57 and this one starts at 59, so the boxes do not
  // overlap.
  painter.drawText(QRect(32 + logo, height / 2 + 14, width, height / 2 - 14), Qt::AlignLeft | Qt::AlignTop,
                   QCoreApplication::translate("Decklist", "播放列表管理"));
  return picture;
}

QPixmap DrawFooter(int width, int height) {
  QPixmap picture(width, height);
  QPainter painter(&picture);
  QLinearGradient band(0, 0, 0, height);
  band.setColorAt(0, Qt::white);
  band.setColorAt(1, QColor(0xDC, 0xE8, 0xF6));
  painter.fillRect(picture.rect(), band);
  painter.setPen(QColor(0xB8, 0xCC, 0xE6));
  painter.drawLine(0, 0, width, 0);
  return picture;
}

QIcon TabImage() {
  QPixmap picture(33, 30);
  // A new pixmap's pixels are undefined; without this the margin around the 26-pixel icon could
  // show noise.
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.drawPixmap(4, 2, ProgramIcon().pixmap(26, 26));
  return QIcon(picture);
}

}  // namespace decklist::gui
