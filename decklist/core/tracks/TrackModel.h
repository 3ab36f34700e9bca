// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The tracks of one playlist as a Qt table model: one row per track in
// playlist order, the seven columns of TrackRow.h. Display texts come from
// the rows' GBK bytes through the one conversion; kAnsiRole gives the bytes
// themselves. A case-insensitive index of the paths answers HasFile in
// constant time, however long the list. A row whose file is missing shows
// greyed, with "文件不存在" as the tool tip of every cell.
#include <QAbstractTableModel>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/tracks/TrackRow.h"
#include "core/CoreNamespace.h"

namespace decklist::core {

inline constexpr int kAnsiRole = Qt::UserRole + 1;
// A bool: the row's file is missing (TrackRow::missing).
inline constexpr int kMissingRole = Qt::UserRole + 2;

class TrackModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit TrackModel(QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  // Rows can be dragged (to reorder a list, or onto another list).
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  int RowCount() const { return static_cast<int>(rows_.size()); }
  const TrackRow& Row(int row) const { return rows_[static_cast<size_t>(row)]; }
  const std::vector<TrackRow>& Rows() const { return rows_; }
  // The rows' paths in display order, as the playlist file stores them.
  std::vector<AnsiPath> Paths() const;

  // Some row's path is the same file as `path` (AnsiPath::SameFileAs).
  bool HasFile(const AnsiPath& path) const;
  // The rows whose path equals `path` byte for byte, in display order.
  std::vector<int> RowsWithPath(const AnsiPath& path) const;
  // The rows whose path is the same file as `path`, in display order.
  std::vector<int> RowsWithFile(const AnsiPath& path) const;
  // The number a new row gets: the row count plus one.
  int NextNumber() const { return RowCount() + 1; }

  // Appends rows in one batch (one insertion for the views).
  void AppendRows(std::vector<TrackRow> rows);
  void AppendRow(TrackRow row);
  // Swaps two whole rows, numbers included.
  void SwapRows(int a, int b);
  void RemoveRowAt(int row);
  // Removes the rows at these positions (any order, duplicates allowed).
  void RemoveRowsAt(std::vector<int> rows);
  // The batch edits of a list, each one change for the views. Positions are
  // ascending and distinct; an out-of-range position makes the call do
  // nothing. TakeRows hands back the rows taken, in order; InsertRows puts
  // rows[i] at positions[i] of the list that results (so it undoes a
  // TakeRows of the same positions); Reorder makes the row at order[i] the
  // i-th row, `order` being a permutation of the rows, and keeps the views'
  // selections and current rows on the rows they were on.
  std::vector<TrackRow> TakeRows(const std::vector<int>& positions);
  bool InsertRows(const std::vector<int>& positions, std::vector<TrackRow> rows);
  bool Reorder(const std::vector<int>& order);
  void SetPath(int row, AnsiPath path);
  void SetTags(int row, std::string title, std::string album, std::string artist);
  // Marks a row's file missing or present; views repaint the row when the mark changes.
  void SetMissing(int row, bool missing);
  // The rows marked missing, in display order.
  std::vector<int> MissingRows() const;

 private:
  void Index(const AnsiPath& path);
  void Unindex(const AnsiPath& path);
  bool ValidRow(int row) const { return row >= 0 && row < RowCount(); }
  const std::unordered_map<std::string, std::vector<int>>& RowsByPath() const;

  std::vector<TrackRow> rows_;
  std::unordered_map<std::string, int> pathCounts_;  // folded path -> rows holding it
  // Exact path -> its rows in display order, built at the first look-up
  // after rows moved (a removal or a swap shifts the row numbers) and kept
  // current by appends and renames, so a burst of renames looks each path
  // up in constant time.
  mutable std::unordered_map<std::string, std::vector<int>> rowsByPath_;
  mutable bool rowsByPathBuilt_ = false;
};

// The column captions (UTF-8).
const char* TrackColumnCaption(int column);

}  // namespace decklist::core
