/*
 * Edits a list through its selected row: moving exchanges the cell texts of two items that stay in
 * place, while deleting destroys the item itself.
 */
#include "RowCommands.h"

#include "TrackRow.h"

namespace decklist {
namespace {

QTreeWidgetItem* Selected(const QTreeWidget& list) {
  const auto rows = list.selectedItems();
  return rows.isEmpty() ? nullptr : rows.front();
}

}  // namespace

void MoveSelectedRow(QTreeWidget& list, int step) {
  QTreeWidgetItem* row = Selected(list);
  const int from = row ? list.indexOfTopLevelItem(row) : -1;
  const int to = from + step;
  // Without a selection `from` is -1, and a step of +1 would make `to` 0, a valid row; hence the
  // separate checks on the row.
  if (row != nullptr && from >= 0 && to >= 0 && to < list.topLevelItemCount()) {
    QTreeWidgetItem* other = list.topLevelItem(to);
    // Copied first, because the next line overwrites these cells, the number included.
    const TrackRowTexts moving = ReadRow(*row);
    WriteRow(*row, ReadRow(*other));
    WriteRow(*other, moving);
    list.setCurrentItem(other);
  }
  list.setFocus();
}

void DeleteSelectedRow(QTreeWidget& list) {
  if (QTreeWidgetItem* row = Selected(list)) {
    delete list.takeTopLevelItem(list.indexOfTopLevelItem(row));
    if (QTreeWidgetItem* focused = list.currentItem()) list.setCurrentItem(focused);
  }
  list.setFocus();
}

}  // namespace decklist
