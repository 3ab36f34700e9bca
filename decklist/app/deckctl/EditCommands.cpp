// SPDX-License-Identifier: GPL-3.0-or-later
// deckctl remove, move and sort: the session's list edits on one list,
// which is then saved. Each prints the rows it acted on, or what it did.
#include <algorithm>
#include <charconv>
#include <iostream>
#include <span>
#include <string>
#include <vector>

#include "app/deckctl/CommandTable.h"
#include "app/deckctl/Commands.h"
#include "app/deckctl/ExitStatus.h"
#include "app/deckctl/ListOutput.h"
#include "app/deckctl/PlayerAccess.h"
#include "app/deckctl/RowPlaces.h"
#include "core/edits/RowOrder.h"
#include "app/AppNamespace.h"

namespace decklist::app::deckctl {
namespace {

// The list a command edits: known, readable, and with its rows.
decklist::core::ListId EditedList(const Invocation& invocation, decklist::core::PlayerSession& session) {
  const decklist::core::ListId id = RequireList(session, invocation.operands.at(0));
  RequireReadable(session, id);
  return id;
}

// The place before which rows go so that, once moved, the first of them
// is the `first`-th (0-based) row: the place after the first-th row that stays.
int PlaceBefore(const std::vector<bool>& moving, int first) {
  int staying = 0;
  for (size_t row = 0; row < moving.size(); ++row) {
    if (moving[row]) continue;
    if (staying == first) return static_cast<int>(row);
    ++staying;
  }
  return static_cast<int>(moving.size());
}

}  // namespace

int RunRemove(const Invocation& invocation, decklist::core::PlayerSession& session) {
  const decklist::core::ListId id = EditedList(invocation, session);
  const decklist::core::TrackModel& model = *session.Model(id);
  std::vector<int> rows = RowPlaces(std::span(invocation.operands).subspan(1), model.RowCount());
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  std::vector<decklist::core::TrackRow> removed;
  for (int row : rows) removed.push_back(model.Row(row));
  session.Edits().Remove(id, rows);
  SaveListOrFail(session, id);
  for (const decklist::core::TrackRow& row : removed) {
    std::cout << "removed\t";
    PrintRowLine(std::cout, row);
  }
  return kExitFine;
}

int RunMove(const Invocation& invocation, decklist::core::PlayerSession& session) {
  if (!invocation.to) BadArguments("move wants --to N");
  const decklist::core::ListId id = EditedList(invocation, session);
  const decklist::core::TrackModel& model = *session.Model(id);
  const int count = model.RowCount();
  const std::vector<int> rows = RowPlaces(std::span(invocation.operands).subspan(1), count);
  std::vector<bool> moving(static_cast<size_t>(count), false);
  for (int row : rows) moving[static_cast<size_t>(row)] = true;
  const int moved = static_cast<int>(std::count(moving.begin(), moving.end(), true));
  const int first = RowPlace(*invocation.to, count - moved + 1);
  const std::vector<int> placed = session.Edits().MoveBefore(id, rows, PlaceBefore(moving, first));
  SaveListOrFail(session, id);
  for (int row = first; row < first + moved; ++row) {
    std::cout << (placed.empty() ? "stays\t" : "moved\t") << row + 1 << '\t';
    PrintRowLine(std::cout, model.Row(row));
  }
  return kExitFine;
}

int RunSort(const Invocation& invocation, decklist::core::PlayerSession& session) {
  if (!invocation.by) BadArguments("sort wants --by KEY");
  const auto key = decklist::core::SortKeyNamed(*invocation.by);
  if (!key || *key == decklist::core::SortKey::kNumber || *key == decklist::core::SortKey::kBitRate)
    BadArguments("--by takes title, artist, album, track, file or duration, not " + *invocation.by);
  const decklist::core::ListId id = EditedList(invocation, session);
  const bool changed = session.Edits().Sort(id, *key, invocation.reverse);
  SaveListOrFail(session, id);
  std::cout << ListName(session, id) << (changed ? ": sorted by " : ": already in order by ") << *invocation.by
            << (invocation.reverse ? ", descending\n" : "\n");
  return kExitFine;
}

}  // namespace decklist::app::deckctl
