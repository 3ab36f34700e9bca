// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a drag of rows carries: the list they come from and their row
// positions, in a format of the program's own, so that only its own views
// take it (a drop of files from elsewhere carries URLs).
#include <QMimeData>
#include <optional>
#include <vector>
#include "gui/GuiNamespace.h"

namespace decklist::gui {

using ListId = int;

struct DraggedRows {
  ListId list = 0;
  std::vector<int> rows;  // ascending
};

inline constexpr char kDraggedRowsFormat[] = "application/x-decklist-rows";

QMimeData* DraggedRowsData(const DraggedRows& dragged);
// nullopt for data that holds no rows of this format or holds them malformed.
std::optional<DraggedRows> ReadDraggedRows(const QMimeData* data);

}  // namespace decklist::gui
