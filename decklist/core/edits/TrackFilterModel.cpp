// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/edits/TrackFilterModel.h"

#include "core/edits/PinyinInitials.h"
#include "core/text/QtAnsi.h"
#include "platform/AnsiPathParts.h"
#include "core/CoreNamespace.h"

namespace decklist::core {
namespace {

// Filters rows by looking for a cleaned, case-folded needle in one combined text per row.
// SetFilterText changes the needle and invalidates the filter, which makes Qt ask filterAcceptsRow
// again; that takes the row's text from SearchedText, a cache over SearchedTextOf. The separator
// ends each field, so that a match cannot run from one into the next.
constexpr QChar kFieldSeparator = QChar(0x1F);

}  // namespace

QString SearchedTextOf(const TrackRow& row) {
  const QString title = FromAnsi(row.title), album = FromAnsi(row.album), artist = FromAnsi(row.artist);
  QString text;
  for (const QString& field : {title, artist, album, FromAnsi(platform::AnsiFileNamePart(row.path.Bytes())),
                               PinyinInitials(title), PinyinInitials(artist), PinyinInitials(album)}) {
    text += field.toCaseFolded();
    text += kFieldSeparator;
  }
  return text;
}

TrackFilterModel::TrackFilterModel(QObject* parent) : QSortFilterProxyModel(parent) {}

void TrackFilterModel::SetFilterText(const QString& text) {
  QString needle = text.trimmed().toCaseFolded();
  // Every searched text holds separators, so a needle of just that character would match all rows
  // by accident; removed, it leaves an empty needle, which means no filter.
  needle.remove(kFieldSeparator);
  // Stored before the early return, so FilterText gives the latest text even when only its outer
  // spaces changed.
  text_ = text;
  if (needle == needle_) return;
  needle_ = std::move(needle);
  invalidateRowsFilter();
}

std::vector<int> TrackFilterModel::ShownRows() const {
  std::vector<int> rows;
  rows.reserve(static_cast<size_t>(rowCount()));
  for (int row = 0; row < rowCount(); ++row) rows.push_back(mapToSource(index(row, 0)).row());
  return rows;
}

const QString& TrackFilterModel::SearchedText(const TrackRow& row) const {
  // Rows that left the list leave their texts behind; past twice the rows,
  // they are let go and made again as needed.
  if (searched_.size() > 2 * static_cast<size_t>(sourceModel()->rowCount()) + 64) searched_.clear();
  Searched& searched = searched_[row.path.Bytes()];
  // An empty text marks an entry that operator[] has just made, as a finished one holds at least
  // its separators.
  if (searched.text.isEmpty() || searched.title != row.title || searched.album != row.album ||
      searched.artist != row.artist) {
    searched = Searched{row.title, row.album, row.artist, SearchedTextOf(row)};
  }
  return searched.text;
}

bool TrackFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
  if (needle_.isEmpty() || sourceParent.isValid()) return true;
  const auto* tracks = qobject_cast<const TrackModel*>(sourceModel());
  if (tracks == nullptr || sourceRow < 0 || sourceRow >= tracks->RowCount()) return false;
  return SearchedText(tracks->Row(sourceRow)).contains(needle_);
}

}  // namespace decklist::core
