#pragma once
// Row edits of a track list that keep every row's number: moving the
// selected row up or down swaps whole rows, deleting leaves the others as
// they are. Each ends with the list having the keyboard focus.
#include <QTreeWidget>

namespace decklist {

// Swaps the selected row with its neighbour `step` rows away (-1 up, +1 down);
// the moved track stays selected. Without a selected row, or at the edge,
// only focuses the list.
void MoveSelectedRow(QTreeWidget& list, int step);

// Removes the selected row, if any; the row that then has the focus becomes
// the selected one.
void DeleteSelectedRow(QTreeWidget& list);

}  // namespace decklist
