// SPDX-License-Identifier: GPL-3.0-or-later
// The rows of a track list that are selected, those that are shown, and
// those dragged within it.
#include <QDrag>
#include <QDropEvent>
#include <QItemSelectionModel>
#include <QPainter>
#include <algorithm>

#include "gui/tracklist/FileDragListView.h"
#include "gui/tracklist/RowDrag.h"
#include "gui/GuiNamespace.h"

namespace decklist::gui {

// Hidden rows are left out even if the selection model still holds them. The sort matters beyond
// display: the selection model gives rows in the order of its ranges, while startDrag packs this
// result into drag data that ReadDraggedRows accepts only when strictly ascending.
std::vector<int> TFileDragListView::SelectedRows() const {
  std::vector<int> rows;
  if (selectionModel() == nullptr) return rows;
  for (const QModelIndex& index : selectionModel()->selectedRows())
    if (!isRowHidden(index.row(), {})) rows.push_back(index.row());
  std::sort(rows.begin(), rows.end());
  return rows;
}

// Rows outside the model are skipped, so the current row is the first valid one in the order
// given, not the lowest. With no valid row the old selection stays.
void TFileDragListView::SelectRows(const std::vector<int>& rows) {
  QAbstractItemModel* tracks = model();
  if (tracks == nullptr || selectionModel() == nullptr || rows.empty()) return;
  QItemSelection selection;
  for (int row : rows)
    if (row >= 0 && row < tracks->rowCount())
      selection.select(tracks->index(row, 0), tracks->index(row, tracks->columnCount() - 1));
  if (selection.isEmpty()) return;
  const QModelIndex first = selection.front().topLeft();
  // NoUpdate moves the focus alone; the next call then replaces the old selection with the whole
  // set in one step.
  selectionModel()->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
  selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  scrollTo(first);
}

void TFileDragListView::SetFilterText(const QString& text) {
  if (filter_ == nullptr) return;
  filter_->SetFilterText(text);
  ApplyFilter();
}

bool TFileDragListView::Filtering() const { return filter_ != nullptr && filter_->Filtering(); }

std::vector<int> TFileDragListView::ShownRows() const {
  std::vector<int> rows;
  if (model() == nullptr) return rows;
  for (int row = 0; row < model()->rowCount(); ++row)
    if (!isRowHidden(row, {})) rows.push_back(row);
  return rows;
}

void TFileDragListView::ApplyFilter() {
  const QAbstractItemModel* tracks = model();
  // rowsHidden_ remembers that the last pass ran with a filter, so clearing the filter still gets
  // one pass that shows every row again. After that, unfiltered calls return here.
  if (tracks == nullptr || filter_ == nullptr || (!filter_->Filtering() && !rowsHidden_)) return;
  rowsHidden_ = filter_->Filtering();
  // One flag per row: all true without a filter, else false until the filter names the row. With 4
  // rows and ShownRows() giving 1 and 3, rows 0 and 2 get hidden.
  std::vector<bool> shown(static_cast<size_t>(tracks->rowCount()), !filter_->Filtering());
  if (filter_->Filtering())
    for (int row : filter_->ShownRows()) shown[static_cast<size_t>(row)] = true;
  setUpdatesEnabled(false);
  for (int row = 0; row < tracks->rowCount(); ++row)
    if (isRowHidden(row, {}) == shown[static_cast<size_t>(row)]) setRowHidden(row, {}, !shown[static_cast<size_t>(row)]);
  setUpdatesEnabled(true);
  // A selected row the filter hides is no longer acted on.
  if (selectionModel() != nullptr)
    for (const QModelIndex& index : selectionModel()->selectedRows())
      if (isRowHidden(index.row(), {}))
        selectionModel()->select(index, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
}

}  // namespace decklist::gui

namespace decklist::gui {

void TFileDragListView::startDrag(Qt::DropActions) {
  const std::vector<int> rows = SelectedRows();
  if (rows.empty()) return;
  auto* drag = new QDrag(this);
  drag->setMimeData(DraggedRowsData({list_, rows}));
  // exec returns only when the drag has ended. The move itself happens in dropEvent, so the result
  // is not needed here; the marker is cleared however the drag ended.
  drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
  dropBefore_ = -1;
  viewport()->update();
}

// The upper half of a row means before it, the lower half after it. For row 4 at y 80 to 99 the
// centre is 89, so y 85 gives 4 and y 89 gives 5. Empty space gives the row count.
int TFileDragListView::DropPlace(const QPoint& pos) const {
  const QModelIndex at = indexAt(pos);
  if (!at.isValid()) return model() != nullptr ? model()->rowCount() : 0;
  const QRect cell = visualRect(at);
  return pos.y() < cell.center().y() ? at.row() : at.row() + 1;
}

// On false the event is left untouched, so the caller can still treat it as a file drag.
bool TFileDragListView::FollowRowDrag(QDropEvent* event) {
  const auto dragged = ReadDraggedRows(event->mimeData());
  if (!dragged || dragged->list != list_) return false;
  dropBefore_ = DropPlace(event->position().toPoint());
  viewport()->update();
  event->setDropAction(Qt::MoveAction);
  event->accept();
  return true;
}

void TFileDragListView::dragLeaveEvent(QDragLeaveEvent* event) {
  dropBefore_ = -1;
  viewport()->update();
  QTreeView::dragLeaveEvent(event);
}

void TFileDragListView::paintEvent(QPaintEvent* event) {
  QTreeView::paintEvent(event);
  if (dropBefore_ < 0 || model() == nullptr) return;
  // The marker: a line where the rows would go, above the row or below the last.
  int y = 0;
  if (dropBefore_ < model()->rowCount()) {
    y = visualRect(model()->index(dropBefore_, 0)).top();
  } else if (model()->rowCount() > 0) {
    // QRect's bottom() is the last pixel inside the cell, hence the 1 added.
    y = visualRect(model()->index(model()->rowCount() - 1, 0)).bottom() + 1;
  }
  QPainter painter(viewport());
  painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
  painter.drawLine(0, y, viewport()->width(), y);
}

}  // namespace decklist::gui
