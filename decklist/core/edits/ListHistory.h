// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The undo and redo of one list's edits. Every edit is one of three row
// changes, each the other's undo: rows taken out, rows put in, rows
// reordered. An edit holds the rows only while they are out of the list.
#include <vector>

#include "core/tracks/TrackModel.h"
#include "core/CoreNamespace.h"

namespace decklist::core {

struct RowEdit {
  enum class Kind { kRemove, kInsert, kReorder };
  Kind kind = Kind::kReorder;
  std::vector<int> positions;  // kRemove, kInsert: ascending, in the list with the rows in it
  std::vector<TrackRow> rows;  // the rows while they are out of the list
  std::vector<int> order;      // kReorder: the row at order[i] goes to place i

  // Makes the edit (forward) or takes it back. False, with the model
  // untouched, when the list no longer fits the edit.
  bool Apply(TrackModel& model, bool forward);
};

class ListHistory {
 public:
  // Records an edit already made; what was undone can no longer be redone.
  void Push(RowEdit made);
  // Records rows appended at the end, joined to the last edit when that
  // appended the rows just before them and `join` is true.
  void PushAppend(int first, int last, bool join);
  bool CanUndo() const { return done_ > 0; }
  bool CanRedo() const { return done_ < edits_.size(); }
  // False when there is nothing to undo or redo, or the list no longer fits
  // the edit; the history is then dropped, as it no longer describes the list.
  bool Undo(TrackModel& model);
  bool Redo(TrackModel& model);
  void Clear();

 private:
  std::vector<RowEdit> edits_;
  size_t done_ = 0;  // edits_[0, done_) are made; the rest were undone
};

}  // namespace decklist::core
