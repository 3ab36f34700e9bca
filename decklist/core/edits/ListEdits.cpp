// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/edits/ListEdits.h"

#include <algorithm>
#include <numeric>

#include "core/session/PlayerSession.h"
#include "core/CoreNamespace.h"

namespace decklist::core {
namespace {

// The distinct positions of `rows` within a list of `count` rows, ascending.
std::vector<int> ValidRows(std::vector<int> rows, int count) {
  // Positions off the list go first, and sorting brings duplicates together, as std::unique drops
  // only neighbours. With 5 rows, {3, -1, 3, 7, 1} becomes {1, 3}.
  std::erase_if(rows, [count](int row) { return row < 0 || row >= count; });
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  return rows;
}

// True for an empty order too, so sorting an empty list counts as no change.
bool IsIdentity(const std::vector<int>& order) {
  for (size_t i = 0; i < order.size(); ++i)
    if (order[i] != static_cast<int>(i)) return false;
  return true;
}

std::vector<int> Identity(int count) {
  std::vector<int> order(static_cast<size_t>(count));
  std::iota(order.begin(), order.end(), 0);
  return order;
}

// In every order built here, order[i] is the old position of the row that ends up at i.
RowEdit Reordering(std::vector<int> order) { return RowEdit{RowEdit::Kind::kReorder, {}, {}, std::move(order)}; }

}  // namespace

// Histories start with the session's listOpened signal, so this object has to exist before the
// lists it should track are opened.
ListEdits::ListEdits(PlayerSession& session) : session_(session) {
  connect(&session_, &PlayerSession::listOpened, this, [this](int id) { Watch(id); });
  connect(&session_, &PlayerSession::listDeleted, this, [this](int id) { Forget(id); });
  connect(&session_, &PlayerSession::listsClosed, this, [this] {
    while (!lists_.empty()) Forget(lists_.begin()->first);
  });
}

// Numbers start at 1 while lastAppender starts at 0, so a group's first append never joins an
// earlier addition.
ListEdits::AppendGroup::AppendGroup(ListEdits& edits, ListId id)
    : edits_(edits), id_(id), group_(++edits.groupsMade_) {
  edits_.appendGroups_[id_].open.push_back(group_);
}

ListEdits::AppendGroup::~AppendGroup() {
  const auto group = edits_.appendGroups_.find(id_);
  if (group == edits_.appendGroups_.end()) return;
  // Removes this group's own number wherever it stands, so groups may end in any order. When the
  // last one ends, the entry goes too, and lastAppender with it.
  std::erase(group->second.open, group_);
  if (group->second.open.empty()) edits_.appendGroups_.erase(group);
}

// Members are destroyed before the QObject base drops its connections, so a model signal in
// between would reach a lists_ that is already gone.
ListEdits::~ListEdits() {
  for (auto& [id, watched] : lists_)
    for (const auto& connection : watched.connections) disconnect(connection);
}

void ListEdits::Watch(ListId id) {
  TrackModel* model = session_.Model(id);
  if (model == nullptr) return;
  Watched& watched = lists_[id];
  const auto elsewhere = [this, id] {
    if (!editing_) ChangedElsewhere(id);
  };
  // Insertions are handled once the rows are in, since Appended compares their last position with
  // the new row count. While editing_ is set all four handlers do nothing, because Make or Step is
  // causing the change.
  watched.connections = {
      connect(model, &TrackModel::rowsInserted, this,
              [this, id](const QModelIndex&, int first, int last) {
                if (!editing_) Appended(id, first, last);
              }),
      connect(model, &TrackModel::rowsAboutToBeRemoved, this, elsewhere),
      connect(model, &TrackModel::modelAboutToBeReset, this, elsewhere),
      connect(model, &TrackModel::layoutAboutToBeChanged, this, elsewhere),
  };
}

void ListEdits::Forget(ListId id) {
  const auto found = lists_.find(id);
  if (found == lists_.end()) return;
  for (const auto& connection : found->second.connections) disconnect(connection);
  lists_.erase(found);
}

// The pointer stays good while other lists come and go, as a std::map does not move its elements,
// but Forget for this id ends it.
ListHistory* ListEdits::History(ListId id) {
  const auto found = lists_.find(id);
  return found == lists_.end() ? nullptr : &found->second.history;
}

void ListEdits::Appended(ListId id, int first, int last) {
  ListHistory* history = History(id);
  TrackModel* model = session_.Model(id);
  if (history == nullptr || model == nullptr) return;
  // Three rows appended to a list of 10 arrive as first 10 and last 12 with 13 rows now, so last
  // is the final row.
  if (last != model->RowCount() - 1) {
    ChangedElsewhere(id);  // rows put in among others: not an addition
    return;
  }
  const auto group = appendGroups_.find(id);
  bool joins = false;
  if (group != appendGroups_.end()) {
    // Say group 1 appends twice: the second append joins the first. Group 2 then opens and
    // appends, starting a new step; once it closes, group 1's next append finds lastAppender at 2
    // and starts another. Without an open group, each append is a step of its own.
    const int appender = group->second.open.back();
    joins = group->second.lastAppender == appender;
    group->second.lastAppender = appender;
  }
  history->PushAppend(first, last, joins);
  emit historyChanged(id);
}

void ListEdits::ChangedElsewhere(ListId id) {
  ListHistory* history = History(id);
  // With nothing to undo or redo there is nothing to drop, and no signal is sent.
  if (history == nullptr || (!history->CanUndo() && !history->CanRedo())) return;
  history->Clear();
  emit historyChanged(id);
}

bool ListEdits::Make(ListId id, RowEdit edit) {
  TrackModel* model = session_.Model(id);
  ListHistory* history = History(id);
  if (model == nullptr || history == nullptr) return false;
  // Without this flag the model's own signals during Apply would come back as a foreign change and
  // clear the history, or be recorded as an append.
  editing_ = true;
  const bool made = edit.Apply(*model, true);
  editing_ = false;
  if (!made) return false;
  history->Push(std::move(edit));
  emit historyChanged(id);
  return true;
}

std::vector<int> ListEdits::Remove(ListId id, std::vector<int> rows) {
  const TrackModel* model = session_.Model(id);
  if (model == nullptr) return {};
  rows = ValidRows(std::move(rows), model->RowCount());
  // The edit gets a copy of the rows, so the old positions are still here to return.
  if (rows.empty() || !Make(id, RowEdit{RowEdit::Kind::kRemove, rows, {}, {}})) return {};
  return rows;
}

std::vector<int> ListEdits::MoveBy(ListId id, std::vector<int> rows, int step) {
  const TrackModel* model = session_.Model(id);
  if (model == nullptr || (step != -1 && step != 1)) return {};
  const int count = model->RowCount();
  rows = ValidRows(std::move(rows), count);
  // The rows are sorted, so checking the first or the last is enough to know whether any would
  // leave the list.
  if (rows.empty() || (step < 0 && rows.front() == 0) || (step > 0 && rows.back() == count - 1)) return {};
  // Each row swaps places with the row beside it; walking from the side it
  // moves to, a block moves as one and the row it passes ends behind it.
  std::vector<int> order = Identity(count);
  if (step < 0) {
    // With 4 rows and {1, 2} moving up, 0 1 2 3 becomes 1 0 2 3 and then 1 2 0 3: the block keeps
    // its order and row 0 lands behind it.
    for (int row : rows) std::swap(order[static_cast<size_t>(row - 1)], order[static_cast<size_t>(row)]);
  } else {
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
      std::swap(order[static_cast<size_t>(*row)], order[static_cast<size_t>(*row + 1)]);
  }
  if (!Make(id, Reordering(std::move(order)))) return {};
  for (int& row : rows) row += step;
  return rows;
}

std::vector<int> ListEdits::MoveBefore(ListId id, std::vector<int> rows, int before) {
  const TrackModel* model = session_.Model(id);
  if (model == nullptr) return {};
  const int count = model->RowCount();
  rows = ValidRows(std::move(rows), count);
  if (rows.empty() || before < 0 || before > count) return {};
  std::vector<int> order;
  order.reserve(static_cast<size_t>(count));
  std::vector<bool> moving(static_cast<size_t>(count), false);
  for (int row : rows) moving[static_cast<size_t>(row)] = true;
  // `before` counts positions in the old list, moved rows included. With 5 rows, {0, 3} moved
  // before 2 gives 1, then 0 3, then 2 4; first is 1, so the rows now stand at 1 and 2.
  for (int row = 0; row < before; ++row)
    if (!moving[static_cast<size_t>(row)]) order.push_back(row);
  const int first = static_cast<int>(order.size());
  order.insert(order.end(), rows.begin(), rows.end());
  for (int row = before; row < count; ++row)
    if (!moving[static_cast<size_t>(row)]) order.push_back(row);
  // Dropping rows where they already stand leaves no undo step.
  if (IsIdentity(order) || !Make(id, Reordering(std::move(order)))) return {};
  std::vector<int> placed(rows.size());
  std::iota(placed.begin(), placed.end(), first);
  return placed;
}

bool ListEdits::Sort(ListId id, SortKey key, bool descending, std::vector<int> within) {
  const TrackModel* model = session_.Model(id);
  if (model == nullptr) return false;
  const int count = model->RowCount();
  std::vector<int> order;
  if (within.empty()) {
    order = SortedOrder(model->Rows(), key, descending);
  } else {
    // If no position given is on the list, the order stays the identity and the result is false;
    // the whole list is not sorted instead.
    within = ValidRows(std::move(within), count);
    std::vector<TrackRow> shown;
    shown.reserve(within.size());
    for (int row : within) shown.push_back(model->Row(row));
    const std::vector<int> sorted = SortedOrder(shown, key, descending);
    order = Identity(count);
    // sorted holds indexes into shown, which within turns back into list positions. With within
    // {1, 3, 4} and sorted {2, 0, 1}, the order of 5 rows is 0 4 2 1 3; rows 0 and 2 stay put.
    for (size_t i = 0; i < within.size(); ++i)
      order[static_cast<size_t>(within[i])] = within[static_cast<size_t>(sorted[i])];
  }
  return !IsIdentity(order) && Make(id, Reordering(std::move(order)));
}

bool ListEdits::CanUndo(ListId id) const {
  const auto found = lists_.find(id);
  return found != lists_.end() && found->second.history.CanUndo();
}

bool ListEdits::CanRedo(ListId id) const {
  const auto found = lists_.find(id);
  return found != lists_.end() && found->second.history.CanRedo();
}

bool ListEdits::Step(ListId id, bool undo) {
  TrackModel* model = session_.Model(id);
  ListHistory* history = History(id);
  if (model == nullptr || history == nullptr) return false;
  // Undo and redo change the model too, so their signals must be ignored just as in Make.
  editing_ = true;
  const bool stepped = undo ? history->Undo(*model) : history->Redo(*model);
  editing_ = false;
  // Sent even when the step failed, so listeners ask CanUndo and CanRedo again either way.
  emit historyChanged(id);
  return stepped;
}

bool ListEdits::Undo(ListId id) { return Step(id, true); }

bool ListEdits::Redo(ListId id) { return Step(id, false); }

}  // namespace decklist::core
