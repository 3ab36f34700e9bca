// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/tracks/TrackModel.h"

#include <QCoreApplication>
#include <algorithm>
#include <array>

#include "core/text/AnsiPath.h"
#include "core/text/QtAnsi.h"
#include "core/CoreNamespace.h"

namespace decklist::core {
namespace {

// Serves the rows of a playlist to Qt views and keeps two path indexes in step with them. Views
// read through data and headerData, which convert the stored GBK bytes on request. The edits below
// change rows_ and the indexes together and signal the views. pathCounts_ counts rows per folded
// path and is updated at once, while rowsByPath_ maps exact bytes to row numbers and is dropped
// when those numbers shift, to be rebuilt at the next look-up.
constexpr std::array<const char*, kTrackColumnCount> kCaptions = {
    QT_TRANSLATE_NOOP("Decklist", "序号"),  QT_TRANSLATE_NOOP("Decklist", "歌曲名称"),
    QT_TRANSLATE_NOOP("Decklist", "专辑"),  QT_TRANSLATE_NOOP("Decklist", "艺术家"),
    QT_TRANSLATE_NOOP("Decklist", "时长"),  QT_TRANSLATE_NOOP("Decklist", "比特率"),
    QT_TRANSLATE_NOOP("Decklist", "文件名")};

// The grey of a missing row. A colour is a Qt Gui type, which the core does
// not link: the metatype system makes one from its name in a program whose
// application object is a QGuiApplication (every program with a window);
// elsewhere no view paints the rows, and asking for the type would only warn.
const QVariant& MissingForeground() {
  // Worked out once, at the first call, and an empty result is kept as well, so the application
  // object has to exist before a missing row is first painted.
  static const QVariant grey = [] {
    if (!QCoreApplication::instance() || !QCoreApplication::instance()->inherits("QGuiApplication")) return QVariant();
    QVariant name(QStringLiteral("#8C8C8C"));
    return name.convert(QMetaType(QMetaType::QColor)) ? name : QVariant();
  }();
  return grey;
}

// Durations and bit rates line up on the right, as numbers do.
Qt::Alignment ColumnAlignment(int column) {
  const bool number = column == kColDuration || column == kColBitRate;
  return (number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

}  // namespace

const char* TrackColumnCaption(int column) {
  // The empty caption for an unknown column lets headerData pass its section on unchecked.
  return column >= 0 && column < kTrackColumnCount ? kCaptions[static_cast<size_t>(column)] : "";
}

TrackModel::TrackModel(QObject* parent) : QAbstractTableModel(parent) {}

// A valid parent is a cell, and cells of a table have no children.
int TrackModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : RowCount(); }

int TrackModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kTrackColumnCount; }

QVariant TrackModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || !ValidRow(index.row())) return {};
  const TrackRow& row = Row(index.row());
  switch (role) {
    case Qt::ToolTipRole:
      if (row.missing) return tr("文件不存在");
      return FromAnsi(CellText(row, index.column()));
    case Qt::DisplayRole:
      // Only the shown duration is formatted from the milliseconds here; its tool tip and its
      // bytes come from CellText.
      if (index.column() == kColDuration) return QString::fromStdString(DurationText(row.durationMs));
      return FromAnsi(CellText(row, index.column()));
    case Qt::ForegroundRole:
      return row.missing ? MissingForeground() : QVariant();
    case kMissingRole:
      return row.missing;
    case kAnsiRole: {
      const std::string text = CellText(row, index.column());
      // QByteArray copies the bytes, so the result outlives the local string.
      return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
    }
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(ColumnAlignment(index.column()));
    default:
      return {};
  }
}

QVariant TrackModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // Returning nothing also turns off the row numbers that Qt's base class would give a vertical
  // header.
  if (orientation != Qt::Horizontal) return {};
  if (role == Qt::DisplayRole) return QCoreApplication::translate("Decklist", TrackColumnCaption(section));
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(ColumnAlignment(section));
  return {};
}

Qt::ItemFlags TrackModel::flags(const QModelIndex& index) const {
  const Qt::ItemFlags base = QAbstractTableModel::flags(index);
  return index.isValid() ? base | Qt::ItemIsDragEnabled : base;
}

std::vector<AnsiPath> TrackModel::Paths() const {
  std::vector<AnsiPath> paths;
  paths.reserve(rows_.size());
  for (const TrackRow& row : rows_) paths.push_back(row.path);
  return paths;
}

bool TrackModel::HasFile(const AnsiPath& path) const { return pathCounts_.contains(path.CaselessKey()); }

std::vector<int> TrackModel::RowsWithPath(const AnsiPath& path) const {
  if (!HasFile(path)) return {};  // the folded index rules out most look-ups at once
  const auto& byPath = RowsByPath();
  // HasFile ignores case but this look-up does not: for a row "T:\A.mp3", asking for "t:\a.mp3"
  // passes the first test and finds nothing here.
  const auto found = byPath.find(path.Bytes());
  return found == byPath.end() ? std::vector<int>() : found->second;
}

const std::unordered_map<std::string, std::vector<int>>& TrackModel::RowsByPath() const {
  if (!rowsByPathBuilt_) {
    rowsByPath_.clear();
    // Going upwards leaves each list of row numbers ascending, which the binary search in SetPath
    // relies on.
    for (int row = 0; row < RowCount(); ++row) rowsByPath_[rows_[static_cast<size_t>(row)].path.Bytes()].push_back(row);
    rowsByPathBuilt_ = true;
  }
  return rowsByPath_;
}

std::vector<int> TrackModel::RowsWithFile(const AnsiPath& path) const {
  std::vector<int> rows;
  if (!HasFile(path)) return rows;
  // No index leads from a folded path to its rows, so a hit costs a full scan.
  for (int row = 0; row < RowCount(); ++row)
    if (rows_[static_cast<size_t>(row)].path.SameFileAs(path)) rows.push_back(row);
  return rows;
}

void TrackModel::AppendRows(std::vector<TrackRow> rows) {
  // An empty batch would announce a range that ends before it starts, which beginInsertRows does
  // not allow.
  if (rows.empty()) return;
  const int first = RowCount();
  // The last row is inclusive: 3 rows added to 5 are announced as 5 to 7.
  beginInsertRows({}, first, first + static_cast<int>(rows.size()) - 1);
  rows_.reserve(rows_.size() + rows.size());
  for (TrackRow& row : rows) {
    Index(row.path);
    // RowCount() is this row's own position only because push_back comes after it. Both index
    // updates must also come before the move empties row.path.
    if (rowsByPathBuilt_) rowsByPath_[row.path.Bytes()].push_back(RowCount());
    rows_.push_back(std::move(row));
  }
  endInsertRows();
}

void TrackModel::AppendRow(TrackRow row) {
  std::vector<TrackRow> one;
  one.push_back(std::move(row));
  AppendRows(std::move(one));
}

void TrackModel::SwapRows(int a, int b) {
  if (!ValidRow(a) || !ValidRow(b) || a == b) return;
  std::swap(rows_[static_cast<size_t>(a)], rows_[static_cast<size_t>(b)]);
  // Only the row numbers go stale; the paths held are the same, so pathCounts_ stays right.
  rowsByPathBuilt_ = false;
  const int top = std::min(a, b), bottom = std::max(a, b);
  // dataChanged takes one block, so swapping rows 2 and 5 also reports 3 and 4.
  emit dataChanged(index(top, 0), index(bottom, kTrackColumnCount - 1));
}

void TrackModel::RemoveRowAt(int row) {
  if (!ValidRow(row)) return;
  beginRemoveRows({}, row, row);
  // The path has to be read before the row that holds it is erased.
  Unindex(rows_[static_cast<size_t>(row)].path);
  rows_.erase(rows_.begin() + row);
  rowsByPathBuilt_ = false;
  endRemoveRows();
}

void TrackModel::RemoveRowsAt(std::vector<int> rows) {
  // Highest first, so a removal does not shift the positions still to come; sorting also puts
  // duplicates side by side for unique. {1, 4, 1} becomes 4, 1.
  std::sort(rows.begin(), rows.end(), std::greater<>());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  for (int row : rows) RemoveRowAt(row);
}

void TrackModel::SetPath(int row, AnsiPath path) {
  if (!ValidRow(row)) return;
  TrackRow& track = rows_[static_cast<size_t>(row)];
  // Must run while the track still holds its old path, or the wrong count would drop.
  Unindex(track.path);
  if (rowsByPathBuilt_) {
    const auto old = rowsByPath_.find(track.path.Bytes());
    if (old != rowsByPath_.end()) {
      std::erase(old->second, row);
      if (old->second.empty()) rowsByPath_.erase(old);
    }
    std::vector<int>& rows = rowsByPath_[path.Bytes()];
    // Inserts in order rather than at the end: row 4 put into {2, 7} gives {2, 4, 7}.
    rows.insert(std::lower_bound(rows.begin(), rows.end(), row), row);
  }
  track.path = std::move(path);
  Index(track.path);
  emit dataChanged(index(row, kColPath), index(row, kColPath));
}

void TrackModel::SetTags(int row, std::string title, std::string album, std::string artist) {
  if (!ValidRow(row)) return;
  TrackRow& track = rows_[static_cast<size_t>(row)];
  track.title = std::move(title);
  track.album = std::move(album);
  track.artist = std::move(artist);
  // The range from title to artist takes in the album column between them.
  emit dataChanged(index(row, kColTitle), index(row, kColArtist));
}

void TrackModel::SetMissing(int row, bool missing) {
  // An unchanged mark sends no signal, so repeated checks of the files cause no repaints.
  if (!ValidRow(row) || rows_[static_cast<size_t>(row)].missing == missing) return;
  rows_[static_cast<size_t>(row)].missing = missing;
  // Lists just the roles that depend on the mark; the cell texts stay as they were.
  emit dataChanged(index(row, 0), index(row, kTrackColumnCount - 1),
                   {Qt::ForegroundRole, Qt::ToolTipRole, kMissingRole});
}

std::vector<int> TrackModel::MissingRows() const {
  std::vector<int> rows;
  for (int row = 0; row < RowCount(); ++row)
    if (rows_[static_cast<size_t>(row)].missing) rows.push_back(row);
  return rows;
}

// A new key starts at 0, so its first row makes the count 1.
void TrackModel::Index(const AnsiPath& path) { ++pathCounts_[path.CaselessKey()]; }

void TrackModel::Unindex(const AnsiPath& path) {
  const auto found = pathCounts_.find(path.CaselessKey());
  if (found == pathCounts_.end()) return;
  // HasFile tests whether the key is there, not its count, so the entry must go at zero. Rows
  // "T:\A.mp3" and "T:\a.mp3" share a count of 2, and removing one leaves the file present.
  if (--found->second == 0) pathCounts_.erase(found);
}

}  // namespace decklist::core
