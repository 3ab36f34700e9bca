/*
 * Moves cell texts between GBK byte strings and the two forms a tree item stores. Reading uses the
 * stored bytes, so a text comes back byte for byte as written, whatever its display form.
 */
#include "TrackRow.h"

#include <QByteArray>

#include "QtAnsi.h"

namespace decklist {

std::string RowText(const QTreeWidgetItem& row, int column) {
  // A cell that was never written has no data under this role and reads as an empty string.
  const QByteArray bytes = row.data(column, kAnsiRole).toByteArray();
  return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

void SetRowText(QTreeWidgetItem& row, int column, const std::string& ansi) {
  row.setData(column, kAnsiRole, QByteArray(ansi.data(), static_cast<qsizetype>(ansi.size())));
  row.setText(column, FromAnsi(ansi));
}

TrackRowTexts ReadRow(const QTreeWidgetItem& row) {
  TrackRowTexts texts;
  for (int c = 0; c < kTrackColumnCount; ++c) texts.cells[c] = RowText(row, c);
  return texts;
}

void WriteRow(QTreeWidgetItem& row, const TrackRowTexts& texts) {
  for (int c = 0; c < kTrackColumnCount; ++c) SetRowText(row, c, texts.cells[c]);
}

}  // namespace decklist
