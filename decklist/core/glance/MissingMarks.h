// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The missing marks of the session's lists (TrackRow::missing): from the
// player check's verdicts, from a fresh look at the file system, and the
// removal of the rows whose file is gone. A path's verdict holds for every
// row that names it, in any list.
#include <span>
#include <string>
#include <vector>

#include "core/check/PlayerCheck.h"
#include "core/session/PlayerSession.h"
#include "core/CoreNamespace.h"

namespace decklist::core {

// Applies a check of `checked` (the lists' rows as they were handed to the
// check) by path: a row whose path the check found missing is marked, one
// whose path it found present is cleared, and a row added since, under a
// path the check never saw, keeps its mark.
void ApplyCheckMarks(PlayerSession& session, std::span<const check::ListRows> checked,
                     const check::CheckResult& result);

// Looks again at the files of the rows that name one of `paths` (ASCII
// letters compared regardless of case) and marks or clears them.
void RecheckPaths(PlayerSession& session, std::span<const AnsiPath> paths);

// Looks again at the file of every row of list `id`; returns how many are
// missing (0 for a list that is gone).
int RecheckMissingRows(PlayerSession& session, ListId id);

// Removes the rows of list `id` whose file is missing now (looked at again,
// so that a file that came back keeps its row); returns how many went. The
// list is not saved: the caller saves it as usual.
int RemoveMissingRows(PlayerSession& session, ListId id);

}  // namespace decklist::core
