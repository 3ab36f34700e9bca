// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/glance/MissingMarks.h"

#include <unordered_set>

#include "core/tracks/TrackRow.h"
#include "core/CoreNamespace.h"

namespace decklist::core {
namespace {

// Sets and clears the missing marks in the session's track models. ApplyCheckMarks works from the
// paths of a finished check without looking at the disk, while the other functions pass each row
// concerned through Recheck, which asks the file system. RemoveMissingRows builds on
// RecheckMissingRows, so it acts on fresh marks.
void Recheck(TrackModel& model, int row) { model.SetMissing(row, TrackFileMissing(model.Row(row).path)); }

template <typename Visit>
void ForEachModel(PlayerSession& session, Visit visit) {
  for (int index = 0; index < session.ListCount(); ++index)
    if (TrackModel* model = session.Model(session.IdAt(index))) visit(*model);
}

}  // namespace

void ApplyCheckMarks(PlayerSession& session, std::span<const check::ListRows> checked,
                     const check::CheckResult& result) {
  // Two sets are needed to tell a path found present from one never checked. If the check saw A
  // and B and missed B, then A is cleared, B is marked and a later row C is in neither set.
  std::unordered_set<std::string> missing, present;
  for (const check::ListCheck& list : result.lists)
    for (const check::MissingRow& row : list.missing) missing.insert(row.path.Bytes());
  for (const check::ListRows& list : checked)
    for (const AnsiPath& path : list.paths)
      if (!missing.contains(path.Bytes())) present.insert(path.Bytes());
  ForEachModel(session, [&](TrackModel& model) {
    for (int row = 0; row < model.RowCount(); ++row) {
      const std::string& path = model.Row(row).path.Bytes();
      if (missing.contains(path))
        model.SetMissing(row, true);
      else if (present.contains(path))
        model.SetMissing(row, false);
    }
  });
}

void RecheckPaths(PlayerSession& session, std::span<const AnsiPath> paths) {
  ForEachModel(session, [&](TrackModel& model) {
    for (const AnsiPath& path : paths)
      for (int row : model.RowsWithFile(path)) Recheck(model, row);
  });
}

int RecheckMissingRows(PlayerSession& session, ListId id) {
  TrackModel* model = session.Model(id);
  if (model == nullptr) return 0;
  for (int row = 0; row < model->RowCount(); ++row) Recheck(*model, row);
  return static_cast<int>(model->MissingRows().size());
}

int RemoveMissingRows(PlayerSession& session, ListId id) {
  const int missing = RecheckMissingRows(session, id);
  // A count above 0 also proves that the model exists, as RecheckMissingRows returns 0 for a list
  // that is gone.
  if (missing > 0) session.Model(id)->RemoveRowsAt(session.Model(id)->MissingRows());
  return missing;
}

}  // namespace decklist::core
