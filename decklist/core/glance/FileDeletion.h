// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Deleting music files from the player that the user chose as in no list.
// Each file is looked at again when the deletion comes to it: one that a
// list names by then (a row added meanwhile, an entry of a list's file, or
// any file while a list's file cannot be read), one that is no regular file
// (a link, a folder) and one whose real path does not lie on the player's
// drive are left alone.
#include <filesystem>
#include <functional>
#include <span>
#include <vector>

#include "core/session/PlayerSession.h"
#include "core/CoreNamespace.h"

namespace decklist::core {

enum class DeletionRefusal {
  kListed,          // a list names it now
  kListsUnknown,    // a list's file cannot be read: it may name the file
  kNotRegularFile,  // a link, a folder, or anything else but a file
  kOffPlayer,       // its real path lies off the player's drive
};

struct FileDeletionFailure {
  std::filesystem::path path;  // native
  int systemError = 0;         // errno
};

struct RefusedDeletion {
  std::filesystem::path path;  // native
  DeletionRefusal refusal = DeletionRefusal::kListed;
};

struct FileDeletionResult {
  std::vector<std::filesystem::path> deleted;  // in the order given
  std::vector<RefusedDeletion> refused;
  std::vector<FileDeletionFailure> failed;
};

// Deletes the files at these native paths from the player of `session`,
// kFilesPerDeletionBatch at a time. `betweenBatches` runs after each batch
// but the last: the caller lets the shell watch read what the deletions
// told it, so that its queue never overflows into "changes lost". What the
// lists name is looked at again for every batch; once the player is gone,
// the files left fail with ENODEV.
inline constexpr std::size_t kFilesPerDeletionBatch = 1000;
FileDeletionResult DeleteUnlistedFiles(const PlayerSession& session, std::span<const std::filesystem::path> paths,
                                       const std::function<void()>& betweenBatches = {});

}  // namespace decklist::core
