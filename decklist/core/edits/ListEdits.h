// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The edits of the player's lists as commands with undo: removing, moving,
// sorting and adding rows, each list with its own history for as long as
// the session holds the list. Rows appended by any road (adding files,
// sending music) join the history as additions, the rows one
// PlayerSession::AddFiles adds at once as one; a change that does not come
// through here and is not an append (a removal of missing rows, a rename of
// the player's files elsewhere) leaves the history describing another
// list, so it is dropped. Saving is the caller's: an edit changes
// the rows only, and a save writes whatever state the undo left.
#include <QObject>
#include <map>
#include <string>
#include <vector>

#include "core/edits/ListHistory.h"
#include "core/edits/RowOrder.h"
#include "core/CoreNamespace.h"

namespace decklist::core {

class PlayerSession;
using ListId = int;

class ListEdits : public QObject {
  Q_OBJECT
 public:
  explicit ListEdits(PlayerSession& session);
  ~ListEdits() override;

  // Each takes row positions in any order (duplicates and positions out of
  // the list are ignored) and returns where the rows it acted on are now:
  // for Remove the positions they had, for the moves their new positions;
  // empty when the list did not change.
  std::vector<int> Remove(ListId id, std::vector<int> rows);
  // Moves every row one place up (step -1) or down (+1): each passes the
  // row beside it that is not moved. Nothing moves when a row would leave
  // the list.
  std::vector<int> MoveBy(ListId id, std::vector<int> rows, int step);
  // Moves the rows, in their order, to stand before the row at `before`
  // (the row count: at the end).
  std::vector<int> MoveBefore(ListId id, std::vector<int> rows, int before);
  // Sorts the whole list, or only the rows at `within` among their places
  // (a filtered view's rows). False when the order did not change.
  bool Sort(ListId id, SortKey key, bool descending, std::vector<int> within = {});

  bool CanUndo(ListId id) const;
  bool CanRedo(ListId id) const;
  bool Undo(ListId id);
  bool Redo(ListId id);

  // While one lives, the rows appended to list `id` are one addition, in
  // however many appends they come (the rows of one add of files, also of a
  // batch that appends each file as it is done). Appends belong to the
  // group opened last: an add made while a batch runs on the same list is a
  // step of its own, and the batch's rows after it are another.
  class AppendGroup {
   public:
    AppendGroup(ListEdits& edits, ListId id);
    ~AppendGroup();
    AppendGroup(const AppendGroup&) = delete;
    AppendGroup& operator=(const AppendGroup&) = delete;

   private:
    ListEdits& edits_;
    ListId id_;
    int group_;
  };

 signals:
  // What can be undone or redone on the list changed.
  void historyChanged(int id);

 private:
  struct Watched {
    ListHistory history;
    std::vector<QMetaObject::Connection> connections;
  };
  void Watch(ListId id);
  void Forget(ListId id);
  void Appended(ListId id, int first, int last);
  void ChangedElsewhere(ListId id);
  // Makes `edit` on the list and records it; false when it changed nothing.
  bool Make(ListId id, RowEdit edit);
  bool Step(ListId id, bool undo);
  ListHistory* History(ListId id);

  PlayerSession& session_;
  std::map<ListId, Watched> lists_;
  bool editing_ = false;   // the change the models signal is ours
  struct Grouping {
    std::vector<int> open;  // the AppendGroups alive for the list, the latest last
    int lastAppender = 0;   // the group the list's last append belonged to
  };
  std::map<ListId, Grouping> appendGroups_;
  int groupsMade_ = 0;
};

}  // namespace decklist::core
