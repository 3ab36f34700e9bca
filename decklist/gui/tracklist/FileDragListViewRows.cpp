// SPDX-License-Identifier: GPL-3.0-or-later
// The rows of a track list that are selected and those that are shown.
#include <QItemSelectionModel>
#include <algorithm>

#include "gui/tracklist/FileDragListView.h"

namespace decklist {

std::vector<int> TFileDragListView::SelectedRows() const {
  std::vector<int> rows;
  if (selectionModel() == nullptr) return rows;
  for (const QModelIndex& index : selectionModel()->selectedRows())
    if (!isRowHidden(index.row(), {})) rows.push_back(index.row());
  std::sort(rows.begin(), rows.end());
  return rows;
}

void TFileDragListView::SelectRows(const std::vector<int>& rows) {
  QAbstractItemModel* tracks = model();
  if (tracks == nullptr || selectionModel() == nullptr || rows.empty()) return;
  QItemSelection selection;
  for (int row : rows)
    if (row >= 0 && row < tracks->rowCount())
      selection.select(tracks->index(row, 0), tracks->index(row, tracks->columnCount() - 1));
  if (selection.isEmpty()) return;
  const QModelIndex first = selection.front().topLeft();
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
  if (tracks == nullptr || filter_ == nullptr || (!filter_->Filtering() && !rowsHidden_)) return;
  rowsHidden_ = filter_->Filtering();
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

}  // namespace decklist
