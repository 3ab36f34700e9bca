// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/tracklist/RowDrag.h"

#include <QByteArrayList>
#include "gui/GuiNamespace.h"

namespace decklist::gui {
namespace {

// More rows than a list can hold mean the data is not ours.
constexpr qsizetype kMaxDraggedRows = 1 << 22;

// Nothing for empty or non-numeric text, a negative number or one too large for an int.
std::optional<int> NumberOf(const QByteArray& text) {
  bool ok = false;
  const int value = text.toInt(&ok);
  return ok && value >= 0 ? std::optional<int>(value) : std::nullopt;
}

}  // namespace

// List 2 with rows 0, 3 and 4 becomes "2:0,3,4". The caller owns the result until it hands it on,
// as startDrag does to its QDrag.
QMimeData* DraggedRowsData(const DraggedRows& dragged) {
  QByteArray text = QByteArray::number(dragged.list) + ':';
  for (size_t i = 0; i < dragged.rows.size(); ++i) {
    if (i > 0) text += ',';
    text += QByteArray::number(dragged.rows[i]);
  }
  auto* data = new QMimeData;
  data->setData(QString::fromLatin1(kDraggedRowsFormat), text);
  return data;
}

std::optional<DraggedRows> ReadDraggedRows(const QMimeData* data) {
  if (data == nullptr || !data->hasFormat(QString::fromLatin1(kDraggedRowsFormat))) return std::nullopt;
  const QByteArray text = data->data(QString::fromLatin1(kDraggedRowsFormat));
  const qsizetype colon = text.indexOf(':');
  // Rejects both a missing colon (-1) and an empty list number (0).
  if (colon <= 0) return std::nullopt;
  DraggedRows dragged;
  const auto list = NumberOf(text.left(colon));
  if (!list) return std::nullopt;
  dragged.list = *list;
  // Nothing after the colon still splits into one empty piece, which NumberOf refuses, so a result
  // has at least one row.
  const QByteArrayList rows = text.mid(colon + 1).split(',');
  if (rows.size() > kMaxDraggedRows) return std::nullopt;
  for (const QByteArray& row : rows) {
    const auto number = NumberOf(row);
    // Rows must rise strictly: "2:3,3" and "2:4,1" are both refused whole. Whether the rows exist
    // in the list is not checked here.
    if (!number || (!dragged.rows.empty() && *number <= dragged.rows.back())) return std::nullopt;
    dragged.rows.push_back(*number);
  }
  return dragged;
}

}  // namespace decklist::gui
