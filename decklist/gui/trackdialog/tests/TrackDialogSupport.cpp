// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/trackdialog/tests/TrackDialogSupport.h"
#include "gui/GuiNamespace.h"

namespace decklist::gui::testing {

// Puts CellText of every column into an array indexed by column, so that tests can compare whole
// rows at once.
std::array<std::string, kTrackColumnCount> Cells(const TrackRow& row) {
  std::array<std::string, kTrackColumnCount> cells;
  for (int c = 0; c < kTrackColumnCount; ++c) cells[static_cast<size_t>(c)] = CellText(row, c);
  return cells;
}

}  // namespace decklist::gui::testing
