// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How full the player's drive is, in a strip below the lists: a bar of the
// space taken by music, by other files and still free, and the numbers
// beside it. Hidden until it is given a capacity and again once the player
// is gone.
#include <QString>
#include <QWidget>

#include "core/check/PlayerCheck.h"
#include "gui/GuiNamespace.h"

namespace decklist::gui {

class CapacityBar : public QWidget {
  Q_OBJECT
 public:
  explicit CapacityBar(QWidget* parent = nullptr);

  // Shows the bar with these numbers.
  void SetCapacity(const check::DriveCapacity& capacity);
  // No player: hides the bar.
  void ClearCapacity();
  // The player's maker, model and volume label, first in the tool tip.
  void SetPlayerName(const QString& name);
  // The text beside the bar, as CapacityText gives it.
  const QString& Text() const { return text_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void UpdateToolTip();

  check::DriveCapacity capacity_;
  QString text_;
  QString playerName_;
};

// "已用 1.2 GB（音乐 800 MB），可用 3.4 GB，共 4.6 GB". Used is what is not
// free; music counts at most what is used.
QString CapacityText(const check::DriveCapacity& capacity);

}  // namespace decklist::gui
