// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/common/RowSelection.h"

#include <QAbstractItemModel>
#include <QItemSelectionModel>
#include "gui/GuiNamespace.h"

namespace decklist::gui {

// Reads and sets the one selected row of a list through its selection model; a null model is
// accepted by both functions, and the first index reported wins if several rows are selected.
int SelectedRow(const QItemSelectionModel* rows) {
  if (rows == nullptr) return -1;
  const QModelIndexList selected = rows->selectedRows();
  return selected.isEmpty() ? -1 : selected.front().row();
}

void SelectRow(QItemSelectionModel* rows, int row) {
  const QAbstractItemModel* model = rows != nullptr ? rows->model() : nullptr;
  // Rows count from 0, so in a model of three rows 3 is already out of range.
  if (model == nullptr || row < 0 || row >= model->rowCount()) return;
  rows->setCurrentIndex(model->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

}  // namespace decklist::gui
