// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/common/GridLineDelegate.h"

#include <QPainter>
#include <algorithm>
#include "gui/GuiNamespace.h"

namespace decklist::gui {
namespace {
// Paints a cell the standard way and then rules its right and bottom edges, so that neighbouring
// cells share one line. The row height is at least the font's height plus this padding.
constexpr int kRowPadding = 6;
}

QColor GridLineColour() { return QColor(0xD8, 0xD8, 0xD8); }

void GridLineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyledItemDelegate::paint(painter, option, index);
  // Saved and restored so the pen does not carry over into the next cell.
  painter->save();
  painter->setPen(GridLineColour());
  painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
  painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
  painter->restore();
}

QSize GridLineDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QSize size = QStyledItemDelegate::sizeHint(option, index);
  size.setHeight(std::max(size.height(), option.fontMetrics.height() + kRowPadding));
  return size;
}

}  // namespace decklist::gui
