// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "gui/GuiNamespace.h"
// The one selected row of a list's selection model (lists select whole
// rows, one at a time), for the list view and the dialogs that step
// through a list's tracks.
class QItemSelectionModel;

namespace decklist::gui {

// The selected row, or -1 (also without a selection model).
int SelectedRow(const QItemSelectionModel* rows);
// Makes `row` the selected and current row; a row outside the model is
// ignored. The view shows the current row.
void SelectRow(QItemSelectionModel* rows, int row);

}  // namespace decklist::gui
