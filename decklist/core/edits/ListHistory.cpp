// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/edits/ListHistory.h"
#include "core/CoreNamespace.h"


namespace decklist::core {
namespace {

// Keeps a list's edits in one vector split by done_: the edits before it are made, those from it
// on were undone. Undo applies the edit just before done_ backwards and Redo the one at done_
// forwards; done_ moves only once Apply has succeeded. Taking back a reorder needs the opposite
// permutation, which Inverse builds: {2, 0, 1} gives {1, 2, 0}.
std::vector<int> Inverse(const std::vector<int>& order) {
  std::vector<int> inverse(order.size());
  for (size_t i = 0; i < order.size(); ++i) inverse[static_cast<size_t>(order[i])] = static_cast<int>(i);
  return inverse;
}

}  // namespace

bool RowEdit::Apply(TrackModel& model, bool forward) {
  // True for a removal made and for an insertion taken back, the two cases in which rows leave the
  // list.
  const bool takes = (kind == Kind::kRemove) == forward;
  switch (kind) {
    case Kind::kRemove:
    case Kind::kInsert:
      if (takes) {
        // Rows held here are already out of the list; taking again would overwrite them.
        if (!rows.empty()) return false;
        rows = model.TakeRows(positions);
        return !rows.empty() || positions.empty();
      }
      if (!model.InsertRows(positions, std::move(rows))) return false;
      // A moved-from vector need not be empty, and the next take refuses to run unless this one
      // is.
      rows.clear();
      return true;
    case Kind::kReorder:
      // Reorder checks the order against the list before it moves anything.
      return model.Reorder(forward ? order : Inverse(order));
  }
  return false;
}

void ListHistory::Push(RowEdit made) {
  edits_.resize(done_);
  edits_.push_back(std::move(made));
  done_ = edits_.size();
}

void ListHistory::PushAppend(int first, int last, bool join) {
  if (last < first) return;
  // With an undone tail the append must go through Push, which cuts that tail off.
  const bool joins = join && done_ == edits_.size() && done_ > 0 && edits_.back().kind == RowEdit::Kind::kInsert &&
                     !edits_.back().positions.empty() && edits_.back().positions.back() + 1 == first;
  if (!joins) Push(RowEdit{RowEdit::Kind::kInsert, {}, {}, {}});
  std::vector<int>& positions = edits_.back().positions;
  // After an insert at {2, 3}, a joined append of 4 to 5 gives {2, 3, 4, 5}, one step to undo.
  for (int row = first; row <= last; ++row) positions.push_back(row);
}

bool ListHistory::Undo(TrackModel& model) {
  if (!CanUndo()) return false;
  if (!edits_[done_ - 1].Apply(model, false)) {
    Clear();
    return false;
  }
  --done_;
  return true;
}

bool ListHistory::Redo(TrackModel& model) {
  if (!CanRedo()) return false;
  if (!edits_[done_].Apply(model, true)) {
    Clear();
    return false;
  }
  ++done_;
  return true;
}

void ListHistory::Clear() {
  edits_.clear();
  done_ = 0;
}

}  // namespace decklist::core
