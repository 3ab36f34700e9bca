// SPDX-License-Identifier: GPL-3.0-or-later
// The batch edits of a track model: many rows taken out, put back or
// reordered at once, as the list edits and their undo need them at tens of
// thousands of rows.
#include <algorithm>
#include <utility>

#include "core/tracks/TrackModel.h"
#include "core/CoreNamespace.h"

namespace decklist::core {
namespace {

// Above this many separate runs of rows, one reset is cheaper for the views
// (and for the vector) than a removal or an insertion signal per run.
constexpr size_t kMaxRunsSignalled = 16;

// The runs of consecutive positions, as [first, last] pairs.
std::vector<std::pair<int, int>> Runs(const std::vector<int>& positions) {
  std::vector<std::pair<int, int>> runs;
  for (int position : positions) {
    if (!runs.empty() && runs.back().second + 1 == position)
      runs.back().second = position;
    else
      runs.emplace_back(position, position);
  }
  return runs;
}

bool AscendingWithin(const std::vector<int>& positions, int end) {
  for (size_t i = 0; i < positions.size(); ++i) {
    if (positions[i] < 0 || positions[i] >= end) return false;
    if (i > 0 && positions[i - 1] >= positions[i]) return false;
  }
  return true;
}

}  // namespace

std::vector<TrackRow> TrackModel::TakeRows(const std::vector<int>& positions) {
  std::vector<TrackRow> taken;
  if (positions.empty() || !AscendingWithin(positions, RowCount())) return taken;
  taken.reserve(positions.size());
  const auto runs = Runs(positions);
  const bool reset = runs.size() > kMaxRunsSignalled;
  if (reset) beginResetModel();
  for (int position : positions) {
    Unindex(rows_[static_cast<size_t>(position)].path);
    taken.push_back(std::move(rows_[static_cast<size_t>(position)]));
  }
  rowsByPathBuilt_ = false;
  if (reset) {
    // One pass keeps every row not taken, in order.
    size_t next = 0, kept = 0;
    for (size_t row = 0; row < rows_.size(); ++row) {
      if (next < positions.size() && static_cast<size_t>(positions[next]) == row) {
        ++next;
        continue;
      }
      if (kept != row) rows_[kept] = std::move(rows_[row]);
      ++kept;
    }
    rows_.resize(kept);
    endResetModel();
    return taken;
  }
  for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
    beginRemoveRows({}, run->first, run->second);
    rows_.erase(rows_.begin() + run->first, rows_.begin() + run->second + 1);
    endRemoveRows();
  }
  return taken;
}

bool TrackModel::InsertRows(const std::vector<int>& positions, std::vector<TrackRow> rows) {
  const int total = RowCount() + static_cast<int>(positions.size());
  if (positions.empty() || positions.size() != rows.size() || !AscendingWithin(positions, total)) return false;
  for (const TrackRow& row : rows) Index(row.path);
  rowsByPathBuilt_ = false;
  const auto runs = Runs(positions);
  if (runs.size() > kMaxRunsSignalled) {
    beginResetModel();
    std::vector<TrackRow> merged;
    merged.reserve(static_cast<size_t>(total));
    size_t next = 0, old = 0;
    for (int row = 0; row < total; ++row) {
      if (next < positions.size() && positions[next] == row)
        merged.push_back(std::move(rows[next++]));
      else
        merged.push_back(std::move(rows_[old++]));
    }
    rows_ = std::move(merged);
    endResetModel();
    return true;
  }
  // Runs in ascending order: each lands where the list so far puts it.
  size_t next = 0;
  for (const auto& [first, last] : runs) {
    beginInsertRows({}, first, last);
    rows_.insert(rows_.begin() + first, std::make_move_iterator(rows.begin() + static_cast<std::ptrdiff_t>(next)),
                 std::make_move_iterator(rows.begin() + static_cast<std::ptrdiff_t>(next) + (last - first + 1)));
    next += static_cast<size_t>(last - first + 1);
    endInsertRows();
  }
  return true;
}

bool TrackModel::Reorder(const std::vector<int>& order) {
  if (order.size() != rows_.size()) return false;
  std::vector<int> newRowOf(order.size(), -1);
  for (size_t i = 0; i < order.size(); ++i) {
    const int old = order[i];
    if (old < 0 || old >= RowCount() || newRowOf[static_cast<size_t>(old)] >= 0) return false;
    newRowOf[static_cast<size_t>(old)] = static_cast<int>(i);
  }
  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  std::vector<TrackRow> reordered;
  reordered.reserve(rows_.size());
  for (int old : order) reordered.push_back(std::move(rows_[static_cast<size_t>(old)]));
  rows_ = std::move(reordered);
  rowsByPathBuilt_ = false;
  const QModelIndexList before = persistentIndexList();
  QModelIndexList after;
  after.reserve(before.size());
  for (const QModelIndex& index : before)
    after.push_back(index.isValid() ? createIndex(newRowOf[static_cast<size_t>(index.row())], index.column())
                                    : QModelIndex());
  changePersistentIndexList(before, after);
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
  return true;
}

}  // namespace decklist::core
