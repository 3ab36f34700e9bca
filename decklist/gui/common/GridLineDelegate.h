// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Grid lines between the cells of a report list, as the platform's report
// view drew them, and one row height for every row: the font's, with room
// for descenders.
#include <QStyledItemDelegate>
#include "gui/GuiNamespace.h"

namespace decklist::gui {

class GridLineDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// The colour the lines are drawn in.
QColor GridLineColour();

}  // namespace decklist::gui
